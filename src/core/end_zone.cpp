/*
 * Tests a position against two thresholds; the earlier one decides.
 */
#include "core/end_zone.h"

namespace velmora {

bool isInEndZone(double position, double length)
{
    constexpr double lastSeconds = 5;
    constexpr double watchedShare = 0.95;
    // A length of 60 starts the zone at 55, 200 at 190.
    return length > 0 && (position >= length - lastSeconds || position >= length * watchedShare);
}

} // namespace velmora
