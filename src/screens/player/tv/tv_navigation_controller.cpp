#include "screens/player/tv/tv_navigation_controller.h"

namespace velmora {

bool TVNavigationUtils::isTV(QSize screenSize)
{
    return screenSize.width() > screenSize.height() && screenSize.width() >= 960;
}

TVNavigationController::TVNavigationController(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
}

void TVNavigationController::handleKeyEvent(LogicalKey key) const
{
    if (const Callback *callback = callbackFor(key); callback && *callback)
        (*callback)();
}

const TVNavigationController::Callback *TVNavigationController::callbackFor(LogicalKey key) const
{
    switch (key) {
    case LogicalKey::ArrowUp: return &m_callbacks.onUp;
    case LogicalKey::ArrowDown: return &m_callbacks.onDown;
    case LogicalKey::ArrowLeft: return &m_callbacks.onLeft;
    case LogicalKey::ArrowRight: return &m_callbacks.onRight;
    case LogicalKey::Select:
    case LogicalKey::Enter:
    case LogicalKey::Space: return &m_callbacks.onSelect;
    case LogicalKey::GoBack:
    case LogicalKey::Escape:
    case LogicalKey::Backspace: return &m_callbacks.onBack;
    case LogicalKey::MediaPlayPause:
    case LogicalKey::MediaPlay:
    case LogicalKey::MediaPause: return &m_callbacks.onPlayPause;
    case LogicalKey::Other: break;
    }
    return nullptr;
}

} // namespace velmora
