#pragma once

namespace velmora {

// Whether a position lies in the end zone of a media of that length (seconds): its last 5 seconds,
// or past 95 %. A media left there was watched to its end, so it plays again from its start rather
// than resuming where it would stop at once. False while the length is unknown (0 or less).
[[nodiscard]] bool isInEndZone(double position, double length);

} // namespace velmora
