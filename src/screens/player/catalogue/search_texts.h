#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The lower-cased name and description of every item of a list, as search and the name sort read
// them, packed as UTF-8 in one buffer. For 100,000 movies separate UTF-16 strings took about
// 28 MB, the packed texts about 11 MB, and scanning bytes is faster as well.
class SearchTexts
{
public:
    // Adds the next item's texts (lower-cased here).
    void append(const QString &name, const QString &description);
    void reserve(qsizetype items);
    // Gives back what the buffer's growth left over, once every item is in.
    void squeeze();

    [[nodiscard]] bool isEmpty() const { return m_starts.empty(); }

    // Whether the item's name or description holds the query, given lower-cased as UTF-8.
    [[nodiscard]] bool contains(qsizetype index, std::string_view query) const
    {
        return name(index).find(query) != std::string_view::npos
            || description(index).find(query) != std::string_view::npos;
    }

    // Whether the left item's name comes first, comparing UTF-16 code units as text is ordered
    // everywhere else in the program.
    [[nodiscard]] bool nameBefore(qsizetype left, qsizetype right) const;

private:
    [[nodiscard]] std::string_view name(qsizetype index) const
    {
        return text(m_starts[size_t(index) * 2], m_starts[size_t(index) * 2 + 1]);
    }
    [[nodiscard]] std::string_view description(qsizetype index) const
    {
        const size_t end = size_t(index) * 2 + 2;
        return text(m_starts[end - 1], end < m_starts.size() ? m_starts[end] : m_bytes.size());
    }
    [[nodiscard]] std::string_view text(size_t start, size_t end) const
    {
        return std::string_view(m_bytes).substr(start, end - start);
    }

    std::string m_bytes;
    // Item i's name starts at m_starts[2i], its description at m_starts[2i + 1]; each ends where the
    // next text starts.
    std::vector<size_t> m_starts;
};

} // namespace velmora
