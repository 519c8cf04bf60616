#include "screens/player/catalogue/search_texts.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

void appendLowerUtf8(std::string &bytes, const QString &text)
{
    // Most catalogue texts are plain ASCII: those are lowered byte by byte, without the two
    // temporary strings of the general path.
    const size_t start = bytes.size();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            bytes.resize(start);
            const QByteArray lower = text.toLower().toUtf8();
            bytes.append(lower.constData(), size_t(lower.size()));
            return;
        }
        bytes.push_back(char(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit));
    }
}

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

void SearchTexts::append(const QString &name, const QString &description)
{
    m_starts.push_back(m_bytes.size());
    appendLowerUtf8(m_bytes, name);
    m_starts.push_back(m_bytes.size());
    appendLowerUtf8(m_bytes, description);
}

void SearchTexts::reserve(qsizetype items)
{
    m_starts.reserve(size_t(items) * 2);
}

void SearchTexts::squeeze()
{
    if (m_bytes.capacity() > m_bytes.size() + m_bytes.size() / 4)
        m_bytes.shrink_to_fit();
}

bool SearchTexts::nameBefore(qsizetype left, qsizetype right) const
{
    return utf16Less(name(left), name(right));
}

} // namespace velmora
