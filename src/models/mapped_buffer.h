#pragma once

#include <cstddef>

namespace velmora {

// Bytes mapped straight from the kernel rather than the heap: a catalogue's storage of tens of
// megabytes goes back to the system the moment it is freed, whichever thread built it, with no heap
// left fragmented behind it. Blocks of 2 MB and more ask for transparent huge pages, which spare the
// page faults of first touching them.
class MappedBuffer
{
public:
    MappedBuffer() = default;
    ~MappedBuffer();
    MappedBuffer(MappedBuffer &&other) noexcept;
    MappedBuffer &operator=(MappedBuffer &&other) noexcept;
    MappedBuffer(const MappedBuffer &) = delete;
    MappedBuffer &operator=(const MappedBuffer &) = delete;

    [[nodiscard]] char *data() { return m_data; }
    [[nodiscard]] const char *data() const { return m_data; }
    [[nodiscard]] size_t capacity() const { return m_capacity; }

    // Room for at least bytes, keeping what is stored; throws std::bad_alloc when the system refuses.
    void reserve(size_t bytes);
    // Gives back the pages past the first bytes.
    void shrinkTo(size_t bytes);
    // Moves the pages that hold other's first bytes to this buffer, from at on (a whole number of
    // pages, with room for them below capacity), without copying the bytes; other is left empty.
    void takePages(MappedBuffer &&other, size_t bytes, size_t at);

    // bytes rounded up to whole pages.
    [[nodiscard]] static size_t pageRounded(size_t bytes);

private:
    void release();

    char *m_data{nullptr};
    size_t m_capacity{0};
};

} // namespace velmora
