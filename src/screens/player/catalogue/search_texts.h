#pragma once

#include "models/mapped_vector.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The lower-cased name and description of every item of a list, as search and the name order read
// them, packed as UTF-8 in one mapped buffer. For 100,000 movies separate UTF-16 strings took about
// 28 MB, the packed texts about 11 MB, and scanning bytes is faster as well.
class SearchTexts
{
public:
    // Adds the next item's texts, given as UTF-8 (lower-cased here).
    void append(std::string_view name, std::string_view description);
    void append(const QString &name, const QString &description);
    void reserve(qsizetype items);
    // Gives back what the buffers' growth left over, once every item is in.
    void squeeze();

    [[nodiscard]] bool isEmpty() const { return m_starts.empty(); }

    // Whether the item's name or description holds the query, given lower-cased as UTF-8.
    [[nodiscard]] bool contains(qsizetype index, std::string_view query) const
    {
        return name(index).find(query) != std::string_view::npos
            || description(index).find(query) != std::string_view::npos;
    }

    // The item's lower-cased name, as UTF-8.
    [[nodiscard]] std::string_view name(qsizetype index) const
    {
        return text(m_starts[size_t(index) * 2], m_starts[size_t(index) * 2 + 1]);
    }

private:
    [[nodiscard]] std::string_view description(qsizetype index) const
    {
        const size_t end = size_t(index) * 2 + 2;
        return text(m_starts[end - 1], end < m_starts.size() ? m_starts[end] : m_bytes.size());
    }
    [[nodiscard]] std::string_view text(size_t start, size_t end) const
    {
        return {m_bytes.data() + start, end - start};
    }
    void appendLowerCased(std::string_view text);

    MappedVector<char> m_bytes;
    // Item i's name starts at m_starts[2i], its description at m_starts[2i + 1]; each ends where the
    // next text starts.
    MappedVector<std::uint32_t> m_starts;
    std::string m_scratch;  // one text being lowered, reused from item to item
};

} // namespace velmora
