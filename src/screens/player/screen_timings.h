#pragma once

#include <chrono>

namespace velmora {

// The intervals of the main screen's periodic timers. Tests shorten them through current() before
// they create a screen so that nothing waits for minutes.
struct ScreenTimings
{
    std::chrono::milliseconds epgCacheCleaning{std::chrono::seconds(1800)};
    std::chrono::milliseconds wakeLockRefresh{std::chrono::seconds(60)};

    static ScreenTimings &current()
    {
        static ScreenTimings timings;
        return timings;
    }
};

} // namespace velmora
