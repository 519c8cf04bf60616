/*
 * Answers the desktop's media controls from the screen's own objects and hands their commands back
 * to those objects. Signals from playback, guide, full screen, pictures and player all end in
 * changed(); a listener then reads status(), which builds a fresh snapshot, as no playback state
 * is copied here. Commands go to the current player, the playback flow, the zapper, the series or
 * the window. Times cross this interface in microseconds and volume as a fraction, while the
 * player works in seconds and percent.
 */
#include "screens/player/media/screen_media_host.h"

#include "screens/player/guide/epg_guide.h"
#include "screens/player/playback/full_screen.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/series/series_flow.h"
#include "screens/player/zapping/channel_zapper.h"
#include "widgets/player_key.h"
#include "widgets/video_player_widget.h"

#include <QWindow>

namespace velmora {

namespace {

// Microseconds in a second: a player position of 12.5 becomes 12500000 on the way out, and
// seekTo() divides by the same factor.
constexpr double microseconds = 1e6;

} // namespace

ScreenMediaHost::ScreenMediaHost(MediaHostNeighbours neighbours, QObject *parent)
    : QObject(parent), m_neighbours(neighbours)
{
    followNeighbours();
}

void ScreenMediaHost::followNeighbours()
{
    PlaybackFlow *playback = &m_neighbours.playback;
    // The braced list deduces a single pointer type, so a signal can join this loop only if its
    // signature matches the others.
    for (const auto signal : {&PlaybackFlow::videoUrlChanged, &PlaybackFlow::titleChanged, &PlaybackFlow::descriptionChanged,
                              &PlaybackFlow::contentIdChanged, &PlaybackFlow::contentTypeChanged,
                              &PlaybackFlow::isCatchupChanged, &PlaybackFlow::selectedContentChanged,
                              &PlaybackFlow::playingEpisodeChanged, &PlaybackFlow::failureChanged})
        connect(playback, signal, this, &ScreenMediaHost::changed);
    connect(&m_neighbours.guide, &EpgGuide::changed, this, &ScreenMediaHost::changed);
    connect(&m_neighbours.fullScreen, &FullScreenMode::isFullScreenChanged, this, &ScreenMediaHost::changed);
    connect(&m_pictures, &PictureFiles::ready, this, &ScreenMediaHost::changed);
    // The new player is connected before changed() goes out, so its own reports are already
    // followed when listeners read the status.
    connect(&m_neighbours.playerKey, &PlayerKey::currentWidgetChanged, this, [this] {
        followPlayer();
        Q_EMIT changed();
    });
}

void ScreenMediaHost::followPlayer()
{
    VideoPlayerWidget *component = m_neighbours.playerKey.component();
    // Connecting the same component twice would emit changed() twice per report. The QPointer
    // clears itself when the widget is destroyed, so a later widget at the same address still gets
    // connected.
    if (!component || component == m_followedPlayer)
        return;
    m_followedPlayer = component;
    for (const auto signal : {&VideoPlayerWidget::pausedChanged, &VideoPlayerWidget::durationChanged,
                              &VideoPlayerWidget::volumeChanged})
        connect(component, signal, this, &ScreenMediaHost::changed);
    connect(component, &VideoPlayerWidget::seeked, this, &ScreenMediaHost::seeked);
}

VideoPlayerWidget *ScreenMediaHost::player() const
{
    return m_neighbours.playerKey.currentWidget();
}

MediaKind ScreenMediaHost::kind() const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    // A stream that failed plays nothing: the player area shows why, and Next still zaps away.
    if (playback.videoUrl().isEmpty() || playback.hasFailed())
        return MediaKind::Nothing;
    // Tested before the content type, so a past programme counts as Catchup whatever type it
    // carries.
    if (playback.isCatchup())
        return MediaKind::Catchup;
    switch (playback.contentType()) {
    case ContentType::Live: return MediaKind::Live;
    case ContentType::Series: return MediaKind::Episode;
    case ContentType::Movie:
    case ContentType::Unknown:
    case ContentType::None: break;
    }
    return MediaKind::Movie;
}

MediaStatus ScreenMediaHost::status()
{
    // Volume is read from component() and the pause state from currentWidget(), so a volume can be
    // reported while there is no current widget. A volume of 45 becomes 0.45, and without a
    // component it is 1.0.
    const VideoPlayerWidget *component = m_neighbours.playerKey.component();
    VideoPlayerWidget *playing = player();
    // Locating the playing channel may scan its list: once per status is enough.
    const bool zaps = m_neighbours.zapper.canZap();
    return {
        .track = track(kind()),
        .paused = playing && playing->isPaused(),
        .volume = component ? component->volume() / 100.0 : 1.0,
        .canGoNext = zaps || m_neighbours.series.episodeBeside(1).has_value(),
        .canGoPrevious = zaps || m_neighbours.series.episodeBeside(-1).has_value(),
        .fullScreen = m_neighbours.fullScreen.isFullScreen(),
    };
}

// Not const because looking up the art may start a download: artFile is then empty, and ready()
// leads through changed() to another read that finds the file. For catch-up, content 42 with
// description "20:00" gets the id "42 20:00".
MediaTrack ScreenMediaHost::track(MediaKind kind)
{
    if (kind == MediaKind::Nothing)
        return {};
    const PlaybackFlow &playback = m_neighbours.playback;
    VideoPlayerWidget *playing = player();
    // A past programme is the channel at another time: the time window tells the programmes apart.
    const QString id = kind == MediaKind::Catchup ? playback.contentId() + QLatin1Char(' ') + playback.description()
                                                  : playback.contentId();
    return {
        .kind = kind,
        .id = id,
        .title = playback.title(),
        .album = album(kind),
        .artFile = m_pictures.fileOf(pictureAddress()),
        .lengthUs = playing ? qint64(playing->duration() * microseconds) : 0,
    };
}

QString ScreenMediaHost::album(MediaKind kind) const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    if (kind == MediaKind::Episode && playback.currentSeries())
        return playback.currentSeries()->name;
    // For a live channel the album is the title of the current programme, which is why a guide
    // change also emits changed().
    if (kind == MediaKind::Live)
        return m_neighbours.guide.currentProgramView(playback.contentId()).value(QStringLiteral("title")).toString();
    return {};
}

// An episode has no picture of its own: its series' cover stands for it.
QString ScreenMediaHost::pictureAddress() const
{
    const PlaybackFlow &playback = m_neighbours.playback;
    const QString own = _getContentCover(playback.selectedContent());
    if (own.isEmpty() && playback.currentSeries())
        return playback.currentSeries()->cover.value_or(QString());
    return own;
}

// Asked for on demand: ordinary progress of playback emits nothing here, only jumps do, through
// seeked().
qint64 ScreenMediaHost::positionUs()
{
    VideoPlayerWidget *playing = player();
    return playing ? qint64(playing->currentPosition() * microseconds) : 0;
}

void ScreenMediaHost::play()
{
    if (VideoPlayerWidget *playing = player())
        playing->setPaused(false);
}

void ScreenMediaHost::pause()
{
    if (VideoPlayerWidget *playing = player())
        playing->setPaused(true);
}

void ScreenMediaHost::playPause()
{
    if (player())
        m_neighbours.playback._togglePlayPause();
}

void ScreenMediaHost::stop()
{
    // Tests the url rather than the player or kind(), so a failed stream, reported as Nothing, can
    // still be stopped.
    if (!m_neighbours.playback.videoUrl().isEmpty())
        m_neighbours.playback._stopPlayer();
}

void ScreenMediaHost::next()
{
    // The zapper goes first; the neighbouring episode is tried only when it returns false,
    // matching the order in which status() works out canGoNext.
    if (!m_neighbours.zapper.next())
        m_neighbours.series.playEpisodeBeside(1);
}

void ScreenMediaHost::previous()
{
    if (!m_neighbours.zapper.previous())
        m_neighbours.series.playEpisodeBeside(-1);
}

void ScreenMediaHost::seekTo(qint64 positionUs)
{
    if (VideoPlayerWidget *playing = player())
        playing->seekTo(double(positionUs) / microseconds);
}

void ScreenMediaHost::setVolume(double volume)
{
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point and would
    // otherwise become 28.
    if (VideoPlayerWidget *component = m_neighbours.playerKey.component())
        component->setVolume(qRound(volume * 100));
}

void ScreenMediaHost::setFullScreen(bool fullScreen)
{
    if (fullScreen)
        m_neighbours.fullScreen._enterFullScreen();
    else
        m_neighbours.fullScreen._exitFullScreen();
}

void ScreenMediaHost::raise()
{
    QWindow *window = m_neighbours.fullScreen.window();
    if (!window)
        return;
    // Restricted to a minimised window, since showNormal() would also take a maximised or
    // full-screen window out of that state.
    if (window->visibility() == QWindow::Minimized)
        window->showNormal();
    window->raise();
    window->requestActivate();
}

// Through the window's own close, as the title bar's close button goes.
void ScreenMediaHost::quit()
{
    if (QWindow *window = m_neighbours.fullScreen.window())
        window->close();
}

} // namespace velmora
