#pragma once

#include <QString>

class QKeyEvent;

namespace velmora {

// The keys TV mode understands, by logical meaning (W3C UI Events key values), so the navigation
// logic never depends on which physical button of a keyboard or remote produced them.
enum class LogicalKey {
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Select,
    Enter,
    Space,
    GoBack,
    Escape,
    Backspace,
    MediaPlayPause,
    MediaPlay,
    MediaPause,
    Other,
};

// One key event as the TV navigation sees it. Presses act, and the auto-repeats of a held arrow;
// releases and other auto-repeats are passed on unhandled.
struct TvKeyEvent
{
    LogicalKey key{LogicalKey::Other};
    QString name;  // printed form for the log: the logical key value, or the key's own text
    bool isPress{true};
    bool isRepeat{false};
};

// Maps a Qt key code to its logical key. Remote-control keys that reach a desktop: Key_Back is
// GoBack; Key_ChannelUp/Key_ChannelDown step through lists like ArrowUp/ArrowDown; Key_Play is
// MediaPlay. Key_MediaStop and Key_Menu stay Other: the screen has no stop or menu action, and
// mapping Stop to Back would make it stop playback only when the focus happens to be on the top bar.
[[nodiscard]] LogicalKey logicalKeyFromQt(int qtKey);

// The W3C key value of a logical key ("ArrowUp"); "Space" for the space bar, whose value is a
// blank that would vanish in the log. Empty for Other.
[[nodiscard]] QString logicalKeyName(LogicalKey key);

// Builds the TV key event of a Qt key press or release.
[[nodiscard]] TvKeyEvent tvKeyEventFrom(const QKeyEvent &event);

[[nodiscard]] bool isSelectKey(LogicalKey key);  // Select, Enter, space bar
[[nodiscard]] bool isBackKey(LogicalKey key);    // GoBack, Escape, Backspace
[[nodiscard]] bool isArrowKey(LogicalKey key);   // the four arrows
[[nodiscard]] bool isSeekKey(LogicalKey key);    // ArrowLeft, ArrowRight

} // namespace velmora
