#pragma once

#include "platform/window_full_screen.h"

namespace velmora {

class PlayerScreenState;

// The screen's full-screen mode: the player alone on black, with keyboard focus on the video so
// the arrow keys seek. On the desktop the window goes full screen with it; the orientation
// requests a phone would make are only noted in the debug log.
class FullScreenMode
{
public:
    explicit FullScreenMode(PlayerScreenState &owner) : m_owner(owner) {}

    void setWindow(QWindow *window) { m_window.setWindow(window); }
    [[nodiscard]] QWindow *window() const { return m_window.window(); }

    void _enterFullScreen();
    void _exitFullScreen();
    // Run when the screen goes away: the next screen gets back a normal window.
    void _restoreFromFullScreen();
    // Redraws now and once more when the on-screen controls time out; one timer at most.
    void _toggleFullScreenControls();

private:
    PlayerScreenState &m_owner;
    WindowFullScreen m_window;
};

} // namespace velmora
