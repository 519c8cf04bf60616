#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace velmora {

// Inflates a gzip stream piece by piece as it arrives, handing the inflated bytes on in pieces, so
// neither the compressed nor the inflated whole is ever held. Concatenated gzip members (as some
// tools write) are inflated one after another. Throws Failure on bytes that are no gzip, and once
// the inflated size passes maxBytes: a small file may inflate to gigabytes.
class GzipInflater
{
public:
    using Sink = std::function<void(std::string_view)>;

    GzipInflater(Sink sink, std::uint64_t maxBytes);
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    void feed(std::string_view bytes);
    // Whether the stream ended at the end of a member (a cut-off download does not).
    [[nodiscard]] bool isComplete() const { return m_memberEnded; }

    // Whether bytes start like a gzip stream.
    [[nodiscard]] static bool looksLikeGzip(std::string_view bytes);

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Sink m_sink;
    std::uint64_t m_maxBytes;
    std::uint64_t m_inflated{0};
    bool m_memberEnded{false};
};

} // namespace velmora
