#pragma once

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

// Sixteen bytes of a text from a position on (zeros past its end), asked which of them are a given
// byte: one bit per byte, so a reader handles all the quotes or commas of a stretch at once
// instead of calling a find for each.
class ByteChunk
{
public:
    static constexpr size_t size = 16;

    ByteChunk(std::string_view text, size_t at)
    {
        const size_t available = at < text.size() ? text.size() - at : 0;
        const char *bytes = text.data() + at;
        if (available < size && text.size() >= size) {
            // The text's last sixteen bytes, read from where they start and shifted into place.
            bytes = text.data() + text.size() - size;
            m_shift = unsigned(size - available);
        } else if (available < size) {
            std::memset(m_padded, 0, size);
            if (available > 0)
                std::memcpy(m_padded, bytes, available);
            bytes = m_padded;
        }
#if defined(__SSE2__)
        m_bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
#else
        if (bytes != m_padded)
            std::memcpy(m_padded, bytes, size);
#endif
    }

    // Bit i set when byte i is c.
    [[nodiscard]] unsigned positionsOf(char c) const
    {
#if defined(__SSE2__)
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(m_bytes, _mm_set1_epi8(c)))) >> m_shift;
#else
        unsigned bits = 0;
        for (size_t i = 0; i < size; ++i)
            bits |= unsigned(m_padded[i] == c) << i;
        return bits >> m_shift;
#endif
    }

private:
#if defined(__SSE2__)
    __m128i m_bytes;
#endif
    char m_padded[size];
    unsigned m_shift{0};  // bytes before at that were read to stay inside the text
};

} // namespace velmora
