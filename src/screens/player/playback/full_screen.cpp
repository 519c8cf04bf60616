#include "screens/player/playback/full_screen.h"

#include "core/console_log.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcFullScreen, "velmora.fullscreen")

} // namespace

void FullScreenMode::_enterFullScreen()
{
    auto &fields = m_owner.fields();
    fields.isFullScreen = true;
    fields.tv.focusArea = 3;
    m_owner.redraw();
    // Window state changes cannot fail here, so the error lines of a phone's system calls never occur.
    m_window.enter();
    Q_EMIT m_owner.playerFocusRequested();
    qCDebug(lcFullScreen) << "preferred orientations: landscape only (no effect on a desktop window)";
    logLine(QStringLiteral("✅ Entrou em tela cheia"));
}

void FullScreenMode::_exitFullScreen()
{
    auto &fields = m_owner.fields();
    fields.isFullScreen = false;
    fields.tv.focusArea = 2;
    m_owner.redraw();
    Q_EMIT m_owner.screenFocusRequested();
    m_window.leave();
    qCDebug(lcFullScreen) << "preferred orientations: portrait up and landscape (no effect on a desktop window)";
    logLine(QStringLiteral("✅ Saiu da tela cheia e restaurou sistema"));
}

void FullScreenMode::_restoreFromFullScreen()
{
    m_window.leave();
}

void FullScreenMode::_toggleFullScreenControls()
{
    if (!m_owner.isMounted())
        return;
    m_owner.redraw();
    auto &timer = m_owner.fields().controlsHideTimer;
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, &m_owner, [this] {
            if (m_owner.isMounted())
                m_owner.redraw();
        });
    }
    timer->start(ScreenTimings::current().fullScreenControls);
}

} // namespace velmora
