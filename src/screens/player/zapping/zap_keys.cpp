/*
 * Translates a Qt key code into a zapping action without keeping state; whether the action applies
 * at the moment is left to the caller.
 */
#include "screens/player/zapping/zap_keys.h"

#include <Qt>

namespace velmora {

ZapKey zapKeyFromQt(int qtKey)
{
    using Action = ZapKey::Action;
    // Qt numbers the digit keys consecutively, so the difference is the digit itself: Key_7 gives
    // 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return {Action::Digit, qtKey - Qt::Key_0};
    switch (qtKey) {
    case Qt::Key_PageDown:
    case Qt::Key_ChannelDown:
    case Qt::Key_MediaNext:
        return {Action::Next};
    case Qt::Key_PageUp:
    case Qt::Key_ChannelUp:
    case Qt::Key_MediaPrevious:
        return {Action::Previous};
    case Qt::Key_L:
        return {Action::Recall};
    case Qt::Key_I:
    case Qt::Key_Info:
        return {Action::Info};
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return {Action::Commit};
    case Qt::Key_Escape:
    case Qt::Key_Back:
    case Qt::Key_Backspace:
        return {Action::Cancel};
    default:
        return {};
    }
}

} // namespace velmora
