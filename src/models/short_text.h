#pragma once

#include <cstdint>
#include <cstring>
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

// A hash of a text from its 8-byte words, the last read overlapping the one before (every byte
// counts, with no byte loop and no library call for the tail): the lists hash ids and shared field
// texts of 100k records.
[[nodiscard]] inline std::uint32_t shortTextHash(std::string_view text)
{
    constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
    const auto load = [&text](size_t at, auto word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        return std::uint64_t(word);
    };
    const size_t size = text.size();
    std::uint64_t hash = size * mix;
    if (size >= 8) {
        for (size_t at = 0; at + 8 < size; at += 8)
            hash = ((hash ^ load(at, std::uint64_t())) * mix) ^ (hash >> 29);
        hash ^= load(size - 8, std::uint64_t());
    } else if (size >= 4) {
        hash ^= load(0, std::uint32_t()) | load(size - 4, std::uint32_t()) << 32;
    } else if (size > 0) {
        hash ^= std::uint64_t(std::uint8_t(text[0])) | std::uint64_t(std::uint8_t(text[size / 2])) << 8
            | std::uint64_t(std::uint8_t(text[size - 1])) << 16;
    }
    return std::uint32_t((hash * mix) >> 32);
}

} // namespace velmora
