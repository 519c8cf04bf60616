#pragma once

#include <QPointer>
#include <QWindow>

namespace velmora {

// The desktop side of the player's full-screen mode: the window itself goes full screen and
// later returns to the state it had before (maximised, windowed).
class WindowFullScreen
{
public:
    void setWindow(QWindow *window) { m_window = window; }
    [[nodiscard]] QWindow *window() const { return m_window; }

    void enter();
    void leave();

private:
    QPointer<QWindow> m_window;
    QWindow::Visibility m_before{QWindow::Windowed};
};

} // namespace velmora
