#pragma once

namespace velmora {

// What a key asks of zapping while a live channel plays. Page Up/Down, the remote's channel keys
// and the media keys step through the list; digits type a channel number; L goes back to the
// channel played before; I and the remote's info key show the channel banner.
struct ZapKey
{
    enum class Action { None, Next, Previous, Recall, Info, Digit, Commit, Cancel };
    Action action{Action::None};
    int digit{-1};
};

[[nodiscard]] ZapKey zapKeyFromQt(int qtKey);

} // namespace velmora
