#pragma once

#include "screens/player/guide/channel_guide.h"
#include "screens/player/guide/epg_guide_host.h"
#include "screens/player/guide/full_guide_link.h"
#include "screens/player/guide/guide_grid.h"
#include "screens/player/guide/guide_timings.h"
#include "models/epg_program.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// The programme guide of the main screen: which channels' guides are fetched and when, the
// one-hour cache, the programme on air of each channel and its 30 s refresh while a live channel
// plays. The screen owns it and answers through EpgGuideHost; the views of a channel read its
// ChannelGuide, which repaints them when that channel's guide changes. Every continuation after a wait checks that the guide still exists
// and the screen is still shown before it touches anything.
class EpgGuide : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen owns its guide")
    // Whether the provider has short guides at all; without them a channel line tells what plays.
    Q_PROPERTY(bool offersShortGuides READ offersShortGuides NOTIFY changed)
    Q_PROPERTY(velmora::GuideGrid *grid READ grid CONSTANT)

public:
    explicit EpgGuide(EpgGuideHost &host, GuideTimings timings = {}, QObject *parent = nullptr);
    ~EpgGuide() override;

    // Loading and cache.
    QCoro::Task<void> _loadEpgForAllChannels();
    void _loadRemainingEpgInBackground(QList<Channel> channels);
    QCoro::Task<void> _loadEpgForChannel(Channel channel);
    QCoro::Task<void> _loadEpgForChannels(ChannelList channels);
    void _updateCurrentEpg(const QString &channelId);
    void _cleanOldEpgCache();
    void _startEpgAutoUpdate();
    void _stopEpgAutoUpdate();
    // Starts fetching a missing guide, then asks the view to open the dialog (epgDialogRequested).
    void _showEpgDialog(const Channel &channel);
    // Reads the provider's full guide (XMLTV), which the views fall back on for channels the short
    // guide has nothing for.
    void loadFullGuide();
    [[nodiscard]] const FullGuideLink &fullGuide() const { return m_fullGuide; }
    [[nodiscard]] GuideGrid *grid() { return &m_grid; }

    // Selection; "now" is Clock::now().
    [[nodiscard]] static std::optional<EpgProgram> _getCurrentProgram(const QList<EpgProgram> &programs);
    [[nodiscard]] static std::optional<EpgProgram> _getNextProgram(const QList<EpgProgram> &programs,
                                                                   const std::optional<EpgProgram> &onAir);
    // The programme a channel line announces: the first that starts later, else the first.
    [[nodiscard]] static std::optional<EpgProgram> nextProgramInfo(const QList<EpgProgram> &programs);
    [[nodiscard]] static QString _formatTime(const QDateTime &time);

    // View data per channel id, so the QML views hold no guide state of their own. A programme
    // reads as a map with title, description, startText, endText, timeRange, timeRemaining,
    // progress and isNow; no programme as an empty map.
    Q_INVOKABLE QVariantMap currentProgramView(const QString &channelId) const;
    // The next programme of a channel line.
    Q_INVOKABLE QVariantMap nextProgramView(const QString &channelId) const;
    // The coming programme of the guide panel: the next after the one on air, else the last.
    Q_INVOKABLE QVariantMap comingProgramView(const QString &channelId) const;
    // The whole guide of a channel; each entry also says isOnAir (its title is the one on air).
    Q_INVOKABLE QVariantList programsView(const QString &channelId) const;
    // A provider with short guides and a programme on air or a non-empty guide for the channel; or
    // the channel in the full guide.
    Q_INVOKABLE bool hasGuide(const QString &channelId) const;
    Q_INVOKABLE void showEpgDialog(const QString &channelId, const QString &channelName);
    // The guide of one channel for its views; the same object for the guide's whole life.
    Q_INVOKABLE velmora::ChannelGuide *channel(const QString &channelId);
    [[nodiscard]] bool offersShortGuides() const;

    [[nodiscard]] const QHash<QString, QList<EpgProgram>> &programsByChannel() const { return m_programsByChannel; }
    [[nodiscard]] const QHash<QString, std::optional<EpgProgram>> &currentProgramByChannel() const
    {
        return m_currentProgramByChannel;
    }
    [[nodiscard]] const QHash<QString, QList<EpgProgram>> &epgCache() const { return m_epgCache; }
    [[nodiscard]] const QHash<QString, QDateTime> &epgCacheTimes() const { return m_epgCacheTimes; }
    [[nodiscard]] std::chrono::seconds epgCacheValidity() const { return m_epgCacheValidity; }
    [[nodiscard]] bool isEpgRequestInFlight(const QString &channelId) const
    {
        return m_epgRequestsInFlight.value(channelId);
    }
    [[nodiscard]] bool isEpgAutoUpdateRunning() const { return m_epgUpdateTimer && m_epgUpdateTimer->isActive(); }

Q_SIGNALS:
    void changed();
    void epgDialogRequested(const QString &channelId, const QString &channelName);

private:
    [[nodiscard]] static bool stillShown(const QPointer<EpgGuide> &guide);
    QCoro::Task<void> fetchInBackground(QList<Channel> channels);
    [[nodiscard]] bool isFresh(const QString &channelId, const QDateTime &now) const;
    // What is on air now for every channel with a guide, and a repaint of all of them.
    void refreshOnAir();
    void showPrograms(const QString &channelId, const QList<EpgProgram> &programs);
    // The short guide of a channel, else the first `limit` programmes of the full guide from now.
    [[nodiscard]] QList<EpgProgram> programsFor(const QString &channelId, qsizetype limit) const;
    [[nodiscard]] std::optional<EpgProgram> onAirOf(const QString &channelId) const;
    [[nodiscard]] bool hasShortGuide(const QString &channelId) const;
    void repaintAll();
    void storeInCache(const QString &channelId, const QList<EpgProgram> &programs);
    void onAutoUpdateTick();
    // Repaints the views of a channel at the end of this turn of the event loop.
    void redraw(const QString &channelId);
    void repaint();
    [[nodiscard]] IPlaylistService &service() const;

    EpgGuideHost &m_host;
    const GuideTimings m_timings;
    QHash<QString, QList<EpgProgram>> m_programsByChannel;
    QHash<QString, std::optional<EpgProgram>> m_currentProgramByChannel;
    QHash<QString, QList<EpgProgram>> m_epgCache;
    QHash<QString, QDateTime> m_epgCacheTimes;
    const std::chrono::seconds m_epgCacheValidity{3600};
    QHash<QString, bool> m_epgRequestsInFlight;
    std::unique_ptr<QTimer> m_epgUpdateTimer;
    QHash<QString, ChannelGuide *> m_channels;
    FullGuideLink m_fullGuide{m_host};
    GuideGrid m_grid{m_fullGuide, [this] { return m_host.gridChannels(); },
                     [this](const QString &channelId) { return m_programsByChannel.value(channelId); }};
    // Coalesces the repaints of one turn of the event loop: the channels changed, or all of them.
    QTimer m_repaint;
    QSet<QString> m_changedChannels;
    bool m_allChanged{false};
};

} // namespace velmora
