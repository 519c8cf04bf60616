#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace velmora {

// Keys to the records that hold them, without a copy of the keys: an entry is a key's hash and its
// record, and a lookup confirms each candidate against the record's own text (hashes collide). A
// guide's channel ids are up to a few hundred bytes each, and they already lie in its text arena.
class KeyIndex
{
public:
    // The record added under key that holds(record) confirms; nothing when none does.
    template<typename Holds>
    [[nodiscard]] std::optional<std::uint32_t> find(std::string_view key, Holds holds) const
    {
        const auto [first, last] = m_records.equal_range(hashOf(key));
        for (auto entry = first; entry != last; ++entry) {
            if (holds(entry->second))
                return entry->second;
        }
        return std::nullopt;
    }

    void add(std::string_view key, std::uint32_t record) { m_records.emplace(hashOf(key), record); }
    void clear() { m_records = {}; }

private:
    [[nodiscard]] static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    std::unordered_multimap<std::size_t, std::uint32_t> m_records;
};

} // namespace velmora
