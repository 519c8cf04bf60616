#pragma once

#include "models/short_text.h"

#include <QtGlobal>

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

// The entries of a playlist by id: an open-addressing table of entry positions that compares
// through the ids the entry list already stores instead of keeping copies. Each slot keeps the id's
// hash beside the position, so a probe reads the stored id only when the hashes match (the ids lie
// all over the list's texts: every read of one is a cache miss), and growing needs no id at all.
class M3UEntryIndex
{
public:
    [[nodiscard]] static std::uint32_t hashOf(std::string_view id) { return shortTextHash(id); }

    // Asks for the slot where a probe for hash starts, ahead of find or insert.
    void prefetch(std::uint32_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & mask()]);
    }

    // The position of the entry whose id (idOf(position)) is id, or -1.
    template<typename IdOf>
    [[nodiscard]] qsizetype find(std::string_view id, IdOf idOf) const
    {
        return find(id, hashOf(id), idOf);
    }
    template<typename IdOf>
    [[nodiscard]] qsizetype find(std::string_view id, std::uint32_t hash, IdOf idOf) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot &slot = m_slots[at];
            if (slot.position == 0)
                return -1;
            if (slot.hash == hash && idOf(qsizetype(slot.position - 1)) == id)
                return qsizetype(slot.position - 1);
        }
    }

    // Room for count entries, so that filling the index never grows it.
    void reserve(size_t count)
    {
        size_t slotCount = m_slots.empty() ? firstSlots : m_slots.size();
        while (slotCount < count * 2)
            slotCount *= 2;
        if (slotCount > m_slots.size())
            rehash(slotCount);
    }

    // Adds the entry at position under an id of that hash, which no entry has yet.
    void insert(std::uint32_t hash, qsizetype position)
    {
        // At most half full, so probes stay short.
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        place({hash, std::uint32_t(position + 1)});
        ++m_count;
    }

private:
    struct Slot
    {
        std::uint32_t hash{0};
        std::uint32_t position{0};  // the entry's position + 1; 0 for a free slot
    };

    static constexpr size_t firstSlots = 1024;

    [[nodiscard]] size_t mask() const { return m_slots.size() - 1; }

    void place(Slot slot)
    {
        size_t at = slot.hash & mask();
        while (m_slots[at].position != 0)
            at = (at + 1) & mask();
        m_slots[at] = slot;
    }

    void grow() { rehash(m_slots.empty() ? firstSlots : m_slots.size() * 2); }

    void rehash(size_t slotCount)
    {
        std::vector<Slot> previous(slotCount);
        previous.swap(m_slots);
        for (const Slot &slot : previous) {
            if (slot.position != 0)
                place(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count{0};
};

} // namespace velmora
