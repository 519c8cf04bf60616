// Playing a past programme from the provider's archive: the channel's live playback, but from an
// archive address that can be sought, and nothing stored as watched.
#include "core/console_log.h"
#include "platform/wake_lock.h"
#include "screens/player/common/notifying_value.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/playback/playback_flow.h"
#include "services/i_playlist_service.h"

namespace velmora {

// Starts an archived programme under its channel's id and the Live type. The address is fetched
// before any state changes, so a missing service or an empty address reports an error and leaves
// the current playback as it was.
void PlaybackFlow::playCatchup(const Channel &channel, const CatchupWindow &window, const QString &programmeTitle)
{
    const QString url = m_service ? m_service->generateCatchupUrl(channel, window) : QString();
    if (url.isEmpty()) {
        Q_EMIT errorShown(QStringLiteral("Este programa não está no arquivo do provedor"));
        return;
    }
    setStartPosition(std::chrono::seconds(0));
    setVideoUrl(QString());
    setPreparing(true);
    Q_EMIT playbackStarting();
    setPlayingItem(channel.id, ContentType::Live);
    setSelectedContent(channel);
    const QString title = channel.name + QStringLiteral(" · ") + programmeTitle;
    logLine(QStringLiteral("⏪ Reproduzindo programa passado: %1").arg(title));
    assignAndNotify(this, m_title, title, &PlaybackFlow::titleChanged);
    // The end carries no date: a window may read "05/03 23:30 - 00:45" although it finishes on the
    // next day.
    assignAndNotify(this, m_description,
                    window.start.toString(QStringLiteral("dd/MM HH:mm")) + QStringLiteral(" - ")
                        + window.end.toString(QStringLiteral("HH:mm")),
                    &PlaybackFlow::descriptionChanged);
    assignAndNotify(this, m_isCatchup, true, &PlaybackFlow::isCatchupChanged);
    // An earlier film or episode may have left its timer running; it has to end here, or its ticks
    // would save positions for the channel selected above.
    _stopPositionMonitoring();
    m_neighbours.guide._stopEpgAutoUpdate();
    setVideoUrl(url);
    setPreparing(false);
    m_neighbours.wakeLock.enable();
}

} // namespace velmora
