#pragma once

#include <QtGlobal>

#include <chrono>

namespace velmora {

// What bounds one download. Every download has a size cap and a time limit: providers and
// playlists are untrusted, and a server that stalls or streams forever must not keep a spinner
// turning or fill the memory.
struct HttpLimits
{
    // Far above any real catalogue or playlist (the biggest seen are tens of megabytes).
    static constexpr qint64 catalogueBytes = qint64(512) << 20;

    // The whole request, connection and body; zero for none, leaving the inactivity limit alone.
    std::chrono::milliseconds whole{0};
    // The longest wait for the next byte, from the request on.
    std::chrono::milliseconds inactivity{30000};
    // The largest body taken; a body announced or grown beyond it ends the download.
    qint64 maxBytes = catalogueBytes;

    // These limits with the given whole-request limit.
    [[nodiscard]] HttpLimits within(std::chrono::milliseconds wholeLimit) const
    {
        HttpLimits limited = *this;
        limited.whole = wholeLimit;
        return limited;
    }
};

} // namespace velmora
