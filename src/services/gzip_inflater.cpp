#include "services/gzip_inflater.h"

#include "core/failure.h"

#include <zlib.h>

#include <array>

namespace velmora {

namespace {

// zlib's window bits for a gzip header and trailer rather than zlib's own.
constexpr int gzipWindowBits = 16 + MAX_WBITS;

} // namespace

struct GzipInflater::Stream
{
    z_stream z{};
    std::array<char, 256 * 1024> out{};
};

GzipInflater::GzipInflater(Sink sink, std::uint64_t maxBytes)
    : m_stream(std::make_unique<Stream>()), m_sink(std::move(sink)), m_maxBytes(maxBytes)
{
    if (inflateInit2(&m_stream->z, gzipWindowBits) != Z_OK)
        throw Failure(QStringLiteral("Falha ao iniciar a descompressão"));
}

GzipInflater::~GzipInflater()
{
    inflateEnd(&m_stream->z);
}

bool GzipInflater::looksLikeGzip(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F && static_cast<unsigned char>(bytes[1]) == 0x8B;
}

void GzipInflater::feed(std::string_view bytes)
{
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    do {
        if (m_memberEnded && z.avail_in > 0) {
            // Another member may follow; anything else after the end (padding) is not gzip.
            if (!looksLikeGzip({reinterpret_cast<const char *>(z.next_in), z.avail_in}))
                return;
            inflateReset(&z);
            m_memberEnded = false;
        }
        z.next_out = reinterpret_cast<Bytef *>(m_stream->out.data());
        z.avail_out = uInt(m_stream->out.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            throw Failure(QStringLiteral("Arquivo gzip inválido"));
        const size_t produced = m_stream->out.size() - z.avail_out;
        m_inflated += produced;
        if (m_inflated > m_maxBytes)
            throw Failure(QStringLiteral("Guia descompactado maior que o limite de %1 bytes").arg(m_maxBytes));
        if (produced > 0)
            m_sink({m_stream->out.data(), produced});
        m_memberEnded = status == Z_STREAM_END;
        if (status == Z_BUF_ERROR && produced == 0)
            return;  // everything given is taken in; more must come
    } while (z.avail_in > 0 || z.avail_out == 0);
}

} // namespace velmora
