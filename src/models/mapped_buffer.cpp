#include "models/mapped_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace velmora {

namespace {

constexpr size_t hugePageSize = size_t(2) << 20;

} // namespace

size_t MappedBuffer::pageRounded(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}


MappedBuffer::~MappedBuffer()
{
    release();
}

MappedBuffer::MappedBuffer(MappedBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_capacity(std::exchange(other.m_capacity, 0))
{
}

MappedBuffer &MappedBuffer::operator=(MappedBuffer &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void MappedBuffer::reserve(size_t bytes)
{
    if (bytes <= m_capacity)
        return;
    // Growing by half again at least keeps appends amortised; untouched pages cost nothing.
    const size_t capacity = pageRounded(std::max(bytes, m_capacity + m_capacity / 2));
    void *data = m_data ? mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED && m_data) {
        // Pages taken from other buffers are mappings of their own, which mremap cannot grow as one.
        data = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data != MAP_FAILED) {
            std::memcpy(data, m_data, m_capacity);
            munmap(m_data, m_capacity);
        }
    }
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char *>(data);
    m_capacity = capacity;
    // Only a hint, and for the whole mapping, never a part: a mapping split by differing advice can
    // no longer be grown by mremap.
    if (m_capacity >= hugePageSize)
        madvise(m_data, m_capacity, MADV_HUGEPAGE);
}

void MappedBuffer::shrinkTo(size_t bytes)
{
    const size_t capacity = pageRounded(bytes);
    if (capacity >= m_capacity)
        return;
    if (capacity == 0) {
        release();
        return;
    }
    munmap(m_data + capacity, m_capacity - capacity);
    m_capacity = capacity;
}

void MappedBuffer::takePages(MappedBuffer &&other, size_t bytes, size_t at)
{
    const size_t moved = pageRounded(bytes);
    if (moved > 0 && mremap(other.m_data, moved, moved, MREMAP_MAYMOVE | MREMAP_FIXED, m_data + at) != MAP_FAILED) {
        // Only the pages past the moved ones are still other's.
        if (other.m_capacity > moved)
            munmap(other.m_data + moved, other.m_capacity - moved);
        other.m_data = nullptr;
        other.m_capacity = 0;
        return;
    }
    if (bytes > 0)
        std::memcpy(m_data + at, other.m_data, bytes);
    other.release();
}

void MappedBuffer::release()
{
    if (m_data)
        munmap(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = 0;
}

} // namespace velmora
