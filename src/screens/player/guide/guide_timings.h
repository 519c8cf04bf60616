#pragma once

#include <chrono>

namespace velmora {

// The pacing of guide requests and the auto-update interval. Tests shorten them so that the
// pauses can be measured without waiting for seconds.
struct GuideTimings
{
    std::chrono::milliseconds batchPause{500};      // after every batch of the background fetch
    int batchSize{5};                               // channels per batch
    int backgroundLimit{20};                        // channels fetched in the background at most
    std::chrono::milliseconds categorySpacing{50};  // between the channels of a live category
    std::chrono::milliseconds autoUpdateInterval{30000};
};

} // namespace velmora
