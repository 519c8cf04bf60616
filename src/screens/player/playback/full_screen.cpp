/*
 * Keeps the full-screen flag and the window in step, and shows the controls for a limited time.
 * Entering and leaving set the flag, signal the change and then switch the window, so listeners
 * already read the new mode. The hide timer doubles as the controls' visible state.
 */
#include "screens/player/playback/full_screen.h"

#include "core/console_log.h"
#include "screens/player/common/notifying_value.h"
#include "screens/player/common/screen_timings.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcFullScreen, "velmora.fullscreen")

} // namespace

FullScreenMode::FullScreenMode(QObject *parent) : QObject(parent)
{
    // A single-shot timer is already inactive when it times out, so controlsShown() reads false
    // while the change is signalled.
    m_controlsHideTimer.setSingleShot(true);
    m_controlsHideTimer.callOnTimeout(this, &FullScreenMode::controlsShownChanged);
}

void FullScreenMode::setFullScreen(bool fullScreen)
{
    assignAndNotify(this, m_isFullScreen, fullScreen, &FullScreenMode::isFullScreenChanged);
}

void FullScreenMode::_enterFullScreen()
{
    setFullScreen(true);
    Q_EMIT entered();
    // Window state changes cannot fail here, so the error lines of a phone's system calls never occur.
    m_window.enter();
    qCDebug(lcFullScreen) << "preferred orientations: landscape only (no effect on a desktop window)";
    logLine(QStringLiteral("✅ Entrou em tela cheia"));
}

void FullScreenMode::_exitFullScreen()
{
    setFullScreen(false);
    Q_EMIT left();
    m_window.leave();
    qCDebug(lcFullScreen) << "preferred orientations: portrait up and landscape (no effect on a desktop window)";
    logLine(QStringLiteral("✅ Saiu da tela cheia e restaurou sistema"));
}

void FullScreenMode::_restoreFromFullScreen()
{
    m_window.leave();
}

void FullScreenMode::close()
{
    m_screenClosed = true;
    // Stopping the timer emits no timeout, so no change of the controls is announced.
    m_controlsHideTimer.stop();
    _restoreFromFullScreen();
}

void FullScreenMode::leaveWithPlayer()
{
    if (!m_isFullScreen)
        return;
    setFullScreen(false);
    _restoreFromFullScreen();
}

void FullScreenMode::_toggleFullScreenControls()
{
    if (m_screenClosed)
        return;
    // Read before the restart, which makes the timer active; repeated calls only extend the time
    // and signal nothing.
    const bool wasShown = controlsShown();
    m_controlsHideTimer.start(ScreenTimings::current().fullScreenControls);
    if (!wasShown)
        Q_EMIT controlsShownChanged();
}

} // namespace velmora
