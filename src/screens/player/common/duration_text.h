#pragma once

#include <QString>

#include <chrono>

namespace velmora {

// "1h 2m 3s", "2m 3s" or "3s": the larger units only when they are not zero, no leading zeros.
[[nodiscard]] QString _formatDuration(std::chrono::seconds duration);

} // namespace velmora
