#pragma once

#include "screens/player/tv/tv_keys.h"

#include <QSize>
#include <functional>

namespace velmora {

// Decides TV mode for the player screen: a landscape window at least 960 logical pixels wide.
class TVNavigationUtils
{
public:
    [[nodiscard]] static bool isTV(QSize screenSize);
};

// Maps a key press to one of seven callbacks, fixed at creation; the screen's key handling calls
// it once the special states (search field, error view, full screen, player) have had their turn.
class TVNavigationController
{
public:
    using Callback = std::function<void()>;

    struct Callbacks
    {
        Callback onUp;
        Callback onDown;
        Callback onLeft;
        Callback onRight;
        Callback onSelect;
        Callback onBack;
        Callback onPlayPause;
    };

    explicit TVNavigationController(Callbacks callbacks);

    // Calls at most one callback; keys without a meaning call none.
    void handleKeyEvent(LogicalKey key) const;

private:
    [[nodiscard]] const Callback *callbackFor(LogicalKey key) const;

    const Callbacks m_callbacks;
};

} // namespace velmora
