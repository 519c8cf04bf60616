#pragma once

#include <string_view>

// A /proc/self/status figure ("VmRSS", "VmHWM") in MB.
double statusMegabytes(std::string_view field);
