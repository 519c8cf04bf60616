#pragma once

#include "models/mapped_buffer.h"

#include <cstring>
#include <type_traits>

namespace velmora {

// A growable array of plain records in a MappedBuffer.
template<class T>
class MappedVector
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    [[nodiscard]] size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] const T &operator[](size_t index) const { return items()[index]; }
    [[nodiscard]] const T *data() const { return items(); }
    [[nodiscard]] T *data() { return reinterpret_cast<T *>(m_buffer.data()); }
    [[nodiscard]] const T *begin() const { return items(); }
    [[nodiscard]] const T *end() const { return items() + m_size; }

    void reserve(size_t count) { m_buffer.reserve(count * sizeof(T)); }
    void push_back(const T &item) { append(&item, 1); }
    void append(const T *items, size_t count)
    {
        if ((m_size + count) * sizeof(T) > m_buffer.capacity())
            m_buffer.reserve((m_size + count) * sizeof(T));
        if (count > 0)
            std::memcpy(m_buffer.data() + m_size * sizeof(T), items, count * sizeof(T));
        m_size += count;
    }
    // count items more at the end, to be written in place.
    void grow(size_t count)
    {
        if ((m_size + count) * sizeof(T) > m_buffer.capacity())
            m_buffer.reserve((m_size + count) * sizeof(T));
        m_size += count;
    }
    // Keeps the first count items.
    void truncate(size_t count) { m_size = count < m_size ? count : m_size; }
    void shrinkToFit() { m_buffer.shrinkTo(m_size * sizeof(T)); }

private:
    [[nodiscard]] const T *items() const { return reinterpret_cast<const T *>(m_buffer.data()); }

    MappedBuffer m_buffer;
    size_t m_size{0};
};

} // namespace velmora
