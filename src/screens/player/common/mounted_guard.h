#pragma once

#include <QPointer>

namespace velmora {

// Taken by a coroutine of the main screen before its first wait and asked after every wait: once
// the screen is disposed or destroyed, the coroutine must not touch it any more.
template<class Screen>
class MountedGuard
{
public:
    explicit MountedGuard(Screen &screen) : m_screen(&screen) {}

    [[nodiscard]] bool mounted() const { return m_screen && m_screen->isMounted(); }

private:
    QPointer<Screen> m_screen;
};

} // namespace velmora
