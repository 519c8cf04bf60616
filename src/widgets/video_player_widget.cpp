#include "widgets/video_player_widget.h"

#include "platform/wake_lock.h"
#include "widgets/player_key.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace velmora {

namespace {

constexpr double seekStepSeconds = 10.0;

} // namespace

VideoPlayerWidget::VideoPlayerWidget(QQuickItem *parent) : MpvItem(parent), m_wakeLock(new WakeLock(this))
{
    setActiveFocusOnTab(true);
    connectController();
    connectSession();
    controller().setVolume(m_volume.percent);
    controller().setMuted(m_volume.muted);
    // A platform that suspends or hides the whole application also pauses playback.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            setPaused(true);
    });
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    if (m_playerKey)
        m_playerKey->detach(this);
}

void VideoPlayerWidget::connectController()
{
    MpvController &mpv = controller();
    connect(&mpv, &MpvController::fileOpened, &m_session, &PlaybackSession::reportOpened);
    connect(&mpv, &MpvController::playingChanged, &m_session, &PlaybackSession::reportPlaying);
    connect(&mpv, &MpvController::playingChanged, m_wakeLock, &WakeLock::setActive);
    connect(&mpv, &MpvController::completed, &m_session, &PlaybackSession::reportCompleted);
    connect(&mpv, &MpvController::positionChanged, &m_session, &PlaybackSession::reportPosition);
    connect(&mpv, &MpvController::positionChanged, this, &VideoPlayerWidget::currentPositionChanged);
    connect(&mpv, &MpvController::durationChanged, &m_session, &PlaybackSession::reportDuration);
    connect(&mpv, &MpvController::durationChanged, this, &VideoPlayerWidget::durationChanged);
    connect(&mpv, &MpvController::pausedChanged, this, &VideoPlayerWidget::pausedChanged);
    connect(&mpv, &MpvController::seeked, this, &VideoPlayerWidget::seeked);
    connect(&mpv, &MpvController::trackListChanged, this, &VideoPlayerWidget::trackListChanged);
    connect(&mpv, &MpvController::errorReported, &m_session, &PlaybackSession::reportError);
}

void VideoPlayerWidget::connectSession()
{
    MpvController &mpv = controller();
    connect(&m_session, &PlaybackSession::openRequested, &mpv, &MpvController::loadFile);
    connect(&m_session, &PlaybackSession::stopRequested, this, &VideoPlayerWidget::stopUnlessReplaced);
    connect(&m_session, &PlaybackSession::seekRequested, &mpv, &MpvController::seekTo);
    connect(&m_session, &PlaybackSession::initialized, this, &VideoPlayerWidget::initialized);
    connect(&m_session, &PlaybackSession::ended, this, &VideoPlayerWidget::videoEnded);
    connect(&m_session, &PlaybackSession::errorOccurred, this, &VideoPlayerWidget::errorOccurred);
    connect(&m_session, &PlaybackSession::stateChanged, this, &VideoPlayerWidget::sessionChanged);
}

void VideoPlayerWidget::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    m_session.setUrl(url);
    Q_EMIT urlChanged();
}

void VideoPlayerWidget::stopUnlessReplaced()
{
    // The owner clears the address before it sets the next one, within one turn of the event
    // loop: stopping only after that turn lets the next source replace this one directly.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_url.isEmpty())
                controller().stop();
        },
        Qt::QueuedConnection);
}

QCoro::Task<void> VideoPlayerWidget::stopAndWaitIdle(std::chrono::milliseconds limit)
{
    MpvController &mpv = controller();
    mpv.stop();
    QElapsedTimer waited;
    waited.start();
    // A busy report of the source that is ending may still be queued ahead of the idle one.
    while (!mpv.isIdle()) {
        const auto left = limit - std::chrono::milliseconds(waited.elapsed());
        if (left <= std::chrono::milliseconds(0))
            break;
        co_await qCoro(&mpv, &MpvController::idleChanged, left);
    }
}

void VideoPlayerWidget::setIsLive(bool live)
{
    if (live == m_isLive)
        return;
    m_isLive = live;
    m_session.setLive(live);
    Q_EMIT isLiveChanged();
}

void VideoPlayerWidget::setStartPosition(double seconds)
{
    if (seconds == m_startPosition)
        return;
    m_startPosition = seconds;
    m_session.setStartPosition(seconds);
    Q_EMIT startPositionChanged();
}

void VideoPlayerWidget::setIsFullScreen(bool fullScreen)
{
    if (fullScreen == m_isFullScreen)
        return;
    // The picture keeps its aspect ratio in full screen too (black bars where the shapes differ):
    // stretching 16:9 video to a tall window distorts it.
    m_isFullScreen = fullScreen;
    Q_EMIT isFullScreenChanged();
}

void VideoPlayerWidget::setPlayerKey(PlayerKey *key)
{
    if (key == m_playerKey)
        return;
    if (m_playerKey)
        m_playerKey->detach(this);
    m_playerKey = key;
    if (key)
        key->attach(this);
    Q_EMIT playerKeyChanged();
}

void VideoPlayerWidget::setVolume(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_volume.percent)
        return;
    m_volume.percent = percent;
    controller().setVolume(percent);
    rememberVolume(m_volume);
    Q_EMIT volumeChanged();
}

void VideoPlayerWidget::setMuted(bool muted)
{
    if (muted == m_volume.muted)
        return;
    m_volume.muted = muted;
    controller().setMuted(muted);
    rememberVolume(m_volume);
    Q_EMIT mutedChanged();
}

void VideoPlayerWidget::seekTo(double seconds)
{
    controller().seekTo(std::max(0.0, seconds));
}

void VideoPlayerWidget::reload()
{
    m_session.reopen();
}

void VideoPlayerWidget::togglePlayPause()
{
    controller().setPaused(!controller().isPaused());
}

void VideoPlayerWidget::setPaused(bool paused)
{
    controller().setPaused(paused);
}

void VideoPlayerWidget::seekForward()
{
    seekBy(seekStepSeconds);
}

void VideoPlayerWidget::seekBackward()
{
    seekBy(-seekStepSeconds);
}

void VideoPlayerWidget::seekBy(double seconds)
{
    // Before the start there is nothing to play: go to the beginning instead.
    controller().seekTo(std::max(0.0, controller().position() + seconds));
}

void VideoPlayerWidget::selectAudioTrack(const QString &id)
{
    controller().setTrack(MpvProperty::AudioTrack, id);
}

void VideoPlayerWidget::selectSubtitleTrack(const QString &id)
{
    controller().setTrack(MpvProperty::SubtitleTrack, id);
}

void VideoPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && event->key() == Qt::Key_Left) {
        seekBackward();
        event->accept();
    } else if (!event->isAutoRepeat() && event->key() == Qt::Key_Right) {
        seekForward();
        event->accept();
    } else {
        event->ignore();
    }
}

void VideoPlayerWidget::itemChange(ItemChange change, const ItemChangeData &value)
{
    MpvItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    disconnect(m_windowConnection);
    if (value.window)
        m_windowConnection =
            connect(value.window, &QWindow::visibilityChanged, this, &VideoPlayerWidget::pauseWhenHidden);
}

void VideoPlayerWidget::pauseWhenHidden(QWindow::Visibility visibility)
{
    // Minimised or hidden: pause, and leave resuming to the user.
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden)
        setPaused(true);
}

} // namespace velmora
