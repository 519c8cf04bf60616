#pragma once

#include "models/epg_program.h"
#include "screens/player/guide/epg_guide_host.h"
#include "services/full_guide_service.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>

namespace velmora {

// The provider's full guide as the screen's guide views use it: loaded once the live channels are
// known, each channel found in it by its guide id or name, and its programmes given in the form of
// the short guide, so the same views show them.
class FullGuideLink : public QObject
{
    Q_OBJECT

public:
    explicit FullGuideLink(EpgGuideHost &host, FullGuideSettings settings = {}, QObject *parent = nullptr);

    // Asks the service for its guide sources and reads them; archives of the live channels decide
    // how far back programmes are kept.
    QCoro::Task<void> load();

    [[nodiscard]] bool has(const QString &channelId) const;
    // The channel's programmes from the one on air on, at most limit of them; none when the full
    // guide lacks the channel.
    [[nodiscard]] QList<EpgProgram> programmes(const QString &channelId, qsizetype limit) const;
    // The channel in the full guide, for views that read it whole.
    [[nodiscard]] FullGuideService::Found channelGuide(const QString &channelId) const
    {
        return m_channels.value(channelId);
    }

Q_SIGNALS:
    // Guides arrived or were replaced: every channel may read differently.
    void changed();

private:
    void matchChannels();

    EpgGuideHost &m_host;
    FullGuideService m_service;
    QHash<QString, FullGuideService::Found> m_channels;  // by the live channel's id
};

} // namespace velmora
