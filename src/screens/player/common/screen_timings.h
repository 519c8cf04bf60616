#pragma once

#include <chrono>

namespace velmora {

// The intervals of the main screen's periodic timers. Tests shorten them through current() before
// they create a screen so that nothing waits for minutes.
struct ScreenTimings
{
    std::chrono::milliseconds epgCacheCleaning{std::chrono::seconds(1800)};
    std::chrono::milliseconds wakeLockRefresh{std::chrono::seconds(60)};
    std::chrono::milliseconds positionSaving{std::chrono::seconds(10)};
    std::chrono::milliseconds preparationSafety{std::chrono::seconds(20)};
    std::chrono::milliseconds nextEpisodeDelay{500};
    std::chrono::milliseconds fullScreenControls{std::chrono::seconds(4)};
    // Zapping: how long the channel banner stays, how long a typed channel number waits for its
    // next digit, and how long "no such channel" stays on screen.
    std::chrono::milliseconds channelBanner{std::chrono::seconds(4)};
    std::chrono::milliseconds channelNumberEntry{1500};
    std::chrono::milliseconds channelNotice{std::chrono::seconds(2)};
    // At logout, the longest wait for the player to stop before the screen goes.
    std::chrono::milliseconds playerRelease{std::chrono::seconds(1)};

    static ScreenTimings &current()
    {
        static ScreenTimings timings;
        return timings;
    }
};

} // namespace velmora
