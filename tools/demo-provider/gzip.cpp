#include "gzip.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace demo {

namespace {

// Smaller slices cost more in lost back-references than threads save; larger ones overflow
// zlib's 32-bit lengths.
constexpr size_t kMinSliceBytes = size_t(4) << 20;
constexpr size_t kMaxSliceBytes = size_t(1) << 30;
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemoryLevel = 8; // zlib's default
constexpr unsigned char kGzipHeader[] = {0x1f, 0x8b, Z_DEFLATED, 0, 0,
                                         0,    0,    0,          0, 3}; // no name, no time, Unix

struct Slice
{
    std::string deflated;
    uLong crc = 0; // of the slice's input
    size_t length = 0;
};

// Raw deflate of one slice. All but the last end on a byte boundary with no final block, so the
// slices, each with a window of its own, join into one stream.
Slice compressSlice(std::string_view bytes, bool last)
{
    z_stream stream{};
    // The fastest level: a guide of hundreds of megabytes is compressed at start-up.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    Slice slice;
    slice.crc = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.data()), bytes.size());
    slice.length = bytes.size();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    char buffer[1 << 16];
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        slice.deflated.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    deflateEnd(&stream);
    return slice;
}

void appendLittleEndian32(std::string &out, uLong value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

} // namespace

std::string gzipCompressed(std::string_view bytes)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t fitting = (bytes.size() + kMaxSliceBytes - 1) / kMaxSliceBytes;
    const size_t count = std::max(std::clamp(bytes.size() / kMinSliceBytes, size_t(1), cores), fitting);
    const size_t sliceBytes = (bytes.size() + count - 1) / count;
    std::vector<Slice> slices(count);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back(
            [&, i] { slices[i] = compressSlice(bytes.substr(i * sliceBytes, sliceBytes), i + 1 == count); });
    for (std::thread &worker : workers)
        worker.join();

    std::string out(reinterpret_cast<const char *>(kGzipHeader), sizeof kGzipHeader);
    uLong crc = crc32(0, nullptr, 0);
    for (const Slice &slice : slices) {
        out += slice.deflated;
        crc = crc32_combine(crc, slice.crc, z_off_t(slice.length));
    }
    appendLittleEndian32(out, crc);
    appendLittleEndian32(out, uLong(bytes.size()));
    return out;
}

} // namespace demo
