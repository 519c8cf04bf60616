/*
 * Reads this process's memory figures from /proc and from glibc's malloc, and gives them in
 * megabytes. Each reading is taken anew.
 */
#include "process_memory.h"

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <string>

double statusMegabytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon rules out longer names that begin with field; "VmRSS: 123456 kB" gives
        // 123.456, and a field not found gives 0.
        if (line.starts_with(field) && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1e3;
    }
    return 0;
}

void resetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double mappedMegabytes(std::initializer_list<std::string_view> pathParts)
{
    std::ifstream smaps("/proc/self/smaps");
    double kilobytes = 0;
    // Holds from one mapping's first line to the next. "AnonHugePages" also begins with a hex
    // digit, but in upper case, so it is not taken for a first line.
    bool counted = false;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line starts with its address range in lower-case hex; its figures follow.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line.front())) && !std::isupper(line.front())) {
            counted = std::any_of(pathParts.begin(), pathParts.end(),
                                  [&line](std::string_view part) { return line.find(part) != std::string::npos; });
        } else if (counted && line.starts_with("Rss:")) {
            kilobytes += std::stod(line.substr(4));
        }
    }
    return kilobytes / 1e3;
}

double heapHeldMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.arena + info.hblkhd) / 1e6;
}

double heapFreeMegabytes()
{
    return double(mallinfo2().fordblks) / 1e6;
}
