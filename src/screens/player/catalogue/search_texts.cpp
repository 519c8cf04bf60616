#include "screens/player/catalogue/search_texts.h"

#include "models/lower_case.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// UTF-8 bytes compare in code point order. UTF-16 puts U+E000..U+FFFF (lead bytes 0xEE and 0xEF)
// after the other planes (lead bytes 0xF0..0xF4), so those two lead bytes rank past them. Where two
// texts first differ, both bytes stand at the same place of a character, so only lead bytes meet.
int utf16Rank(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value == 0xEE || value == 0xEF ? value + 8 : value;
}

// Where two texts first differ, eight bytes at a time: sorting 100k names compares 1.7 million pairs.
// On a little-endian machine the lowest byte of a word comes first in memory.
static_assert(std::endian::native == std::endian::little);
size_t firstDifference(std::string_view left, std::string_view right)
{
    const size_t length = std::min(left.size(), right.size());
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t l;
        std::uint64_t r;
        std::memcpy(&l, left.data() + at, 8);
        std::memcpy(&r, right.data() + at, 8);
        if (l != r)
            return at + size_t(std::countr_zero(l ^ r)) / 8;
    }
    while (at < length && left[at] == right[at])
        ++at;
    return at;
}

bool utf16Less(std::string_view left, std::string_view right)
{
    const size_t at = firstDifference(left, right);
    if (at == right.size())
        return false;
    return at == left.size() || utf16Rank(left[at]) < utf16Rank(right[at]);
}

} // namespace

void SearchTexts::appendLowerCased(std::string_view text)
{
    m_scratch.clear();
    velmora::appendLowerCased(m_scratch, text);
    m_bytes.append(m_scratch.data(), m_scratch.size());
}

void SearchTexts::append(std::string_view name, std::string_view description)
{
    // Offsets are 32 bits, like those of the texts the lists hold.
    m_starts.push_back(std::uint32_t(m_bytes.size()));
    appendLowerCased(name);
    m_starts.push_back(std::uint32_t(m_bytes.size()));
    appendLowerCased(description);
}

void SearchTexts::append(const QString &name, const QString &description)
{
    append(std::string_view(name.toStdString()), std::string_view(description.toStdString()));
}

void SearchTexts::reserve(qsizetype items)
{
    m_starts.reserve(size_t(items) * 2);
}

void SearchTexts::squeeze()
{
    m_bytes.shrinkToFit();
    m_starts.shrinkToFit();
}

bool SearchTexts::nameBefore(qsizetype left, qsizetype right) const
{
    return utf16Less(name(left), name(right));
}

} // namespace velmora
