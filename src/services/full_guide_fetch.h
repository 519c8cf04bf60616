#pragma once

#include "services/guide_cache.h"
#include "services/http_limits.h"

#include <QCoroTask>
#include <QUrl>

#include <cstdint>

namespace velmora {

// What one fetch of a guide source gave.
struct FetchedGuide
{
    CachedGuide entry;
    bool changed{true};  // false: the server confirmed the stored guide (304), entry is that guide
    qsizetype skipped{0};  // programmes that could not be read
};

// The limits of a guide download. A week of 5,000 channels is over half a gigabyte of XML, so the
// size cap (which counts the bytes as they come, gzip or not) and the cap of what each gzip layer
// inflates to are two gigabytes; the inactivity limit still ends a server that stalls.
struct GuideLimits
{
    static constexpr qint64 largestGuide = qint64(2) << 30;

    HttpLimits http{std::chrono::milliseconds(0), std::chrono::milliseconds(30000), largestGuide};
    std::uint64_t maxInflatedBytes = largestGuide;
    // The most a guide may take once stored (records and texts).
    std::uint64_t maxStoredBytes = std::uint64_t(512) << 20;
};

// Fetches a guide source (plain or gzip XMLTV, told apart by its first bytes, as a file or a
// Content-Encoding) and reads it as it arrives, on a thread of its own. With a stored guide the
// request is conditional, and a 304 answer gives that guide back. Programmes that ended before
// keepEndedAfter are dropped. Throws Failure for an address that is not http(s), a failed download
// or an answer other than 200 or 304.
[[nodiscard]] QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter,
                                                       std::optional<CachedGuide> stored, GuideLimits limits = {});

} // namespace velmora
