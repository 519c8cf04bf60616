#pragma once

#include <initializer_list>
#include <string_view>

// A /proc/self/status figure ("VmRSS", "VmHWM") in MB.
double statusMegabytes(std::string_view field);

// The resident MB of the mapped files whose path holds one of the parts (e.g. "libLLVM").
double mappedMegabytes(std::initializer_list<std::string_view> pathParts);
