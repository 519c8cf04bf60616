#pragma once

#include "models/json_field.h"
#include "models/short_text.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <type_traits>

namespace velmora {

// The values a reader takes from an item, gathered in one pass over the item's fields instead of
// one key search per field: catalogue answers carry 100k items of ~20 fields each.
template<size_t N>
class ItemFields
{
public:
    // Like at_key, a repeated key keeps its first value.
    [[nodiscard]] bool has(size_t slot) const { return m_present[slot]; }

    // The value is read straight into its slot: copying a field just written stalls the processor
    // on every member of 100k items.
    template<class Read>
    void set(size_t slot, Read read)
    {
        m_present[slot] = true;
        ::new (&m_values[slot].value) JsonField(read());
    }

    // Adds the text of the first of the slots that is present and not null; none of them gives an
    // absent text. Texts of low variety (category ids, years) are stored once when shared.
    [[nodiscard]] TextRef store(std::initializer_list<size_t> candidates, TextArena &texts, bool shared = false) const
    {
        for (const size_t slot : candidates) {
            if (m_present[slot] && !m_values[slot].value.isNull())
                return m_values[slot].value.storeIn(texts, shared);
        }
        return {};
    }

    // The slot's value as a whole number, when it is one.
    [[nodiscard]] std::optional<std::int64_t> wholeNumber(size_t slot) const
    {
        return m_present[slot] ? m_values[slot].value.wholeNumber() : std::nullopt;
    }

private:
    // A value exists only once its slot is present: 100k items would otherwise each clear every slot.
    union Slot {
        Slot() {}
        JsonField value;
    };
    static_assert(std::is_trivially_destructible_v<JsonField>);

    std::array<Slot, N> m_values;
    std::array<bool, N> m_present{};
};

// A fixed set of keys, each found in a small open-addressing table; slot i is keys[i].
template<size_t N>
class KeySet
{
public:
    consteval explicit KeySet(const std::array<std::string_view, N> &keys) : m_keys(keys)
    {
        static_assert(N < tableSize / 2, "the table must stay sparse");
        m_table.fill(empty);
        for (size_t slot = 0; slot < N; ++slot) {
            size_t at = bucket(keys[slot]);
            while (m_table[at] != empty)
                at = (at + 1) % tableSize;
            m_table[at] = std::uint8_t(slot);
        }
    }

    [[nodiscard]] ItemFields<N> read(simdjson::dom::object item) const
    {
        ItemFields<N> fields;
        for (const simdjson::dom::key_value_pair field : item) {
            const auto slot = find(field.key);
            if (slot && !fields.has(*slot))
                fields.set(*slot, [&field] { return JsonField::fromDom(field.value); });
        }
        return fields;
    }

    // The same from the text, in one pass: members nobody reads are only checked.
    [[nodiscard]] ItemFields<N> read(simdjson::ondemand::object item) const
    {
        ItemFields<N> fields;
        for (auto member : item) {
            simdjson::ondemand::field &field = checkedJsonRef(member);
            // Keys are plain: only one that matches none and holds an escape needs resolving.
            const std::string_view raw = rawMemberKey(field);
            auto slot = find(raw);
            if (!slot && holdsBackslash(raw))
                slot = find(checkedJson(field.unescaped_key()));
            if (slot && !fields.has(*slot))
                fields.set(*slot, [&field] { return JsonField::read(field.value()); });
            else
                JsonField::skip(field.value());
        }
        return fields;
    }

private:
    static constexpr size_t tableSize = 64;
    static constexpr std::uint8_t empty = 0xFF;

    static constexpr size_t bucket(std::string_view key)
    {
        if (key.empty())
            return 0;
        return (key.size() * 31 + size_t(std::uint8_t(key.front())) * 7 + std::uint8_t(key.back())) % tableSize;
    }

    [[nodiscard]] std::optional<size_t> find(std::string_view key) const
    {
        for (size_t at = bucket(key); m_table[at] != empty; at = (at + 1) % tableSize) {
            if (sameShortText(m_keys[m_table[at]], key))
                return m_table[at];
        }
        return std::nullopt;
    }

    std::array<std::string_view, N> m_keys;
    std::array<std::uint8_t, tableSize> m_table{};
};

} // namespace velmora
