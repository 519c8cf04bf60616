#pragma once

#include "models/epg_program.h"
#include "services/full_guide_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmora {

// The short guides of the grid's channels that the full guide lacks, held in the full guide's form
// so that the grid reads every row the same way.
class ShortGuideRows
{
public:
    // A channel's short guide as the screen holds it; empty when there is none.
    using Source = std::function<QList<EpgProgram>(const QString &channelId)>;

    explicit ShortGuideRows(Source source) : m_source(std::move(source)) {}

    // Reads the short guides of these channels again.
    void rebuild(const QStringList &channelIds);
    // The channel in these guides; nothing when it has no short guide.
    [[nodiscard]] FullGuideService::Found find(const QString &channelId) const;

private:
    Source m_source;
    std::shared_ptr<const FullGuide> m_guide;
};

} // namespace velmora
