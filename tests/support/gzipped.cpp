#include "gzipped.h"

#include <zlib.h>

#include <array>

namespace {

void deflateInto(z_stream &z, std::string &out, std::string_view text, int flush)
{
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    z.avail_in = uInt(text.size());
    std::array<char, 1 << 16> buffer{};
    do {
        z.next_out = reinterpret_cast<Bytef *>(buffer.data());
        z.avail_out = uInt(buffer.size());
        deflate(&z, flush);
        out.append(buffer.data(), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
}

} // namespace

std::string gzippedParts(size_t count, const std::function<std::string(size_t)> &part)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out;
    for (size_t at = 0; at < count; ++at)
        deflateInto(z, out, part(at), Z_NO_FLUSH);
    deflateInto(z, out, {}, Z_FINISH);
    deflateEnd(&z);
    return out;
}

std::string gzipped(std::string_view text)
{
    return gzippedParts(1, [text](size_t) { return std::string(text); });
}
