#pragma once

#include "models/mapped_buffer.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Where a record's text lies in its TextArena; an absent text (a missing or null field) has none.
struct TextRef
{
    static constexpr std::uint32_t absentOffset = UINT32_MAX;

    std::uint32_t offset{absentOffset};
    std::uint32_t size{0};

    [[nodiscard]] bool isAbsent() const { return offset == absentOffset; }
    // The same stored text, not merely equal bytes.
    [[nodiscard]] bool operator==(const TextRef &other) const = default;
};

// The texts of one delivered list, as UTF-8, one after another in one mapped block: 100,000 records
// hold offsets into it instead of a million heap strings, and the list is freed in one step.
class TextArena
{
public:
    // Room for bytes more, so that building a list of known size maps its block once.
    void reserve(size_t bytes) { m_buffer.reserve(m_size + bytes); }
    [[nodiscard]] TextRef add(std::string_view bytes);
    // Takes the texts of other, built apart (a list read in pieces on several threads), after this
    // arena's from the next page on, by moving its pages instead of copying them; the few bytes
    // before that page stay unused. Returns the offset other's texts begin at. Reserve room for all
    // the arenas to be taken first: growing once pages have been taken copies the arena.
    [[nodiscard]] std::uint32_t take(TextArena &&other);
    // A text many records repeat (category ids and names, years): stored once, and found again
    // through a small table of the texts seen last.
    [[nodiscard]] TextRef addShared(std::string_view bytes);
    // A record field's text as UTF-8; the null string and an absent value stay absent.
    [[nodiscard]] TextRef store(const QString &text);
    [[nodiscard]] TextRef store(const std::optional<QString> &text);
    // Gives back the room reserve left over, once every text is in.
    void squeeze() { m_buffer.shrinkTo(m_size); }

    [[nodiscard]] size_t size() const { return m_size; }
    [[nodiscard]] std::string_view view(TextRef ref) const
    {
        return ref.isAbsent() ? std::string_view() : std::string_view(m_buffer.data() + ref.offset, ref.size);
    }
    // The text as a QString: an absent text gives the null string, a present empty one the empty string.
    [[nodiscard]] QString text(TextRef ref) const;
    [[nodiscard]] std::optional<QString> optionalText(TextRef ref) const;

private:
    MappedBuffer m_buffer;
    size_t m_size{0};
    std::array<TextRef, 256> m_shared{};
};

} // namespace velmora
