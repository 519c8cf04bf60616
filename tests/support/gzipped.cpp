/*
 * Compresses text into a single gzip member held in memory, either in one go or piece by piece.
 * Each write feeds the same deflate stream, and finishing flushes what is pending and hands the
 * buffer over, so a writer serves one member.
 */
#include "gzipped.h"

#include <zlib.h>

#include <array>

struct GzipWriter::Stream
{
    z_stream z{};
};

GzipWriter::GzipWriter() : m_stream(std::make_unique<Stream>())
{
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&m_stream->z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
}

GzipWriter::~GzipWriter()
{
    deflateEnd(&m_stream->z);
}

void GzipWriter::write(std::string_view text)
{
    deflateInto(text, Z_NO_FLUSH);
}

std::string GzipWriter::finish()
{
    deflateInto({}, Z_FINISH);
    return std::move(m_out);
}

void GzipWriter::deflateInto(std::string_view text, int flush)
{
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    z.avail_in = uInt(text.size());
    std::array<char, 64 * 1024> out{};
    // A completely filled buffer may mean more output is pending, so the loop ends only once
    // deflate leaves room and all input is taken.
    do {
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        m_out.append(out.data(), out.size() - z.avail_out);
    } while (z.avail_out == 0 || z.avail_in > 0);
}

std::string gzippedParts(size_t count, const std::function<std::string(size_t)> &part)
{
    GzipWriter writer;
    for (size_t at = 0; at < count; ++at)
        writer.write(part(at));
    return writer.finish();
}

std::string gzipped(std::string_view text)
{
    GzipWriter writer;
    writer.write(text);
    return writer.finish();
}
