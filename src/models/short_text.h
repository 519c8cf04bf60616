#pragma once

#include <string_view>

namespace velmora {

// Equality of texts of a few bytes (member keys, shared field texts), compared in place: for them a
// library call costs more than the bytes, and lists compare them for every member of 100k items.
[[nodiscard]] inline bool sameShortText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace velmora
