#pragma once

#include <initializer_list>
#include <string_view>

// A /proc/self/status figure ("VmRSS", "VmHWM") in MB.
double statusMegabytes(std::string_view field);
// Starts the peak resident figure (VmHWM) over from what is resident now.
void resetResidentPeak();

// The resident MB of the mapped files whose path holds one of the parts (e.g. "libLLVM").
double mappedMegabytes(std::initializer_list<std::string_view> pathParts);

// What malloc holds from the system in all its arenas and large blocks, in MB, and of that what is
// free (kept for later allocations, or pinned between live ones).
double heapHeldMegabytes();
double heapFreeMegabytes();
