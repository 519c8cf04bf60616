#pragma once

#include "platform/window_full_screen.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The screen's full-screen mode: the player alone on black, with keyboard focus on the video so
// the arrow keys seek. On the desktop the window goes full screen with it; the orientation
// requests a phone would make are only noted in the debug log. Where the focus goes when the mode
// changes is the screen's business: it follows entered() and left().
class FullScreenMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY controlsShownChanged)

public:
    explicit FullScreenMode(QObject *parent = nullptr);

    void setWindow(QWindow *window) { m_window.setWindow(window); }
    [[nodiscard]] QWindow *window() const { return m_window.window(); }
    [[nodiscard]] bool isFullScreen() const { return m_isFullScreen; }

    void _enterFullScreen();
    void _exitFullScreen();
    // Gives the window back its normal state.
    void _restoreFromFullScreen();
    // The screen went away: the next screen gets back a normal window, and the controls stay as
    // they are.
    void close();
    // Playback stopped: a window left in full screen showing the normal layout would have no way
    // back (Escape only leaves the player's full screen), so the window is restored too.
    void leaveWithPlayer();
    // Shows the on-screen controls until they time out; one timer at most.
    void _toggleFullScreenControls();
    [[nodiscard]] bool controlsShown() const { return m_controlsHideTimer.isActive(); }

Q_SIGNALS:
    void isFullScreenChanged();
    void controlsShownChanged();
    // The player took the whole window, or gave it back to the layout.
    void entered();
    void left();

private:
    void setFullScreen(bool fullScreen);

    WindowFullScreen m_window;
    QTimer m_controlsHideTimer;
    bool m_isFullScreen{false};
    bool m_screenClosed{false};
};

} // namespace velmora
