#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {

// The entries of a playlist by id: an open-addressing table of entry positions, sized once for the
// playlist, that compares through the ids the entry list already stores instead of keeping copies.
class M3UEntryIndex
{
public:
    // Room for entries entries without growing (a table at most half full).
    void reserve(size_t entries)
    {
        size_t size = 16;
        while (size < entries * 2)
            size *= 2;
        m_slots.assign(size, 0);
    }

    // The position of the entry whose id (idOf(position)) is id, or -1.
    template<typename IdOf>
    [[nodiscard]] qsizetype find(std::string_view id, IdOf idOf) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t at = slotOf(id);; at = next(at)) {
            if (m_slots[at] == 0)
                return -1;
            if (idOf(qsizetype(m_slots[at] - 1)) == id)
                return qsizetype(m_slots[at] - 1);
        }
    }

    // Adds the entry at position under id, which no entry has yet.
    void insert(std::string_view id, qsizetype position)
    {
        size_t at = slotOf(id);
        while (m_slots[at] != 0)
            at = next(at);
        m_slots[at] = std::uint32_t(position + 1);
    }

private:
    [[nodiscard]] size_t slotOf(std::string_view id) const { return std::hash<std::string_view>()(id) & (m_slots.size() - 1); }
    [[nodiscard]] size_t next(size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    std::vector<std::uint32_t> m_slots;  // an entry's position + 1; 0 for a free slot
};

} // namespace velmora
