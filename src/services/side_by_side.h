#pragma once

#include <cstddef>
#include <functional>

namespace velmora {

// Runs work(0), ..., work(count - 1) side by side on the calling thread and the threads of a pool
// kept for this. Each thread takes the next index nobody has taken, so a pool busy with another
// call slows a call down but never holds it up (the pool's threads never wait for anything).
// Returns once every index is done; the failure of the lowest index that failed is rethrown.
void runSideBySide(size_t count, const std::function<void(size_t)> &work);

} // namespace velmora
