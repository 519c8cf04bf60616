#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The bytes as one gzip member, as a server or a ".gz" file sends them.
std::string gzipped(std::string_view text);

// part(0), ..., part(count - 1) one after another as one gzip member, compressed as they are made:
// a small file that inflates to far more than the test ever holds at once.
std::string gzippedParts(size_t count, const std::function<std::string(size_t)> &part);

// One gzip member written piece by piece, for a test guide far larger than what it compresses to.
class GzipWriter
{
public:
    GzipWriter();
    ~GzipWriter();
    GzipWriter(const GzipWriter &) = delete;
    GzipWriter &operator=(const GzipWriter &) = delete;

    void write(std::string_view text);
    // The whole member; the writer takes no more.
    [[nodiscard]] std::string finish();

private:
    void deflateInto(std::string_view text, int flush);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::string m_out;
};
