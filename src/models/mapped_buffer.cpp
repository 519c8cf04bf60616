#include "models/mapped_buffer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace velmora {

namespace {

constexpr size_t hugePageSize = size_t(2) << 20;

size_t pageRounded(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace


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

void MappedBuffer::release()
{
    if (m_data)
        munmap(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = 0;
}

} // namespace velmora
