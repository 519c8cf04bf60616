/*
 * Remembers the window's visibility on entering full screen for leave() to restore.
 */
#include "platform/window_full_screen.h"

namespace velmora {

void WindowFullScreen::enter()
{
    if (!m_window || m_window->visibility() == QWindow::FullScreen)
        return;
    m_before = m_window->visibility();
    m_window->showFullScreen();
}

void WindowFullScreen::leave()
{
    if (!m_window || m_window->visibility() != QWindow::FullScreen)
        return;
    // Restoring Hidden would make the window vanish, so it becomes Windowed.
    m_window->setVisibility(m_before == QWindow::Hidden ? QWindow::Windowed : m_before);
}

} // namespace velmora
