#pragma once

#include "services/guide_cache.h"
#include "services/http_limits.h"

#include <QCoroTask>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace velmora {

// What one fetch of a guide source gave.
struct FetchedGuide
{
    CachedGuide entry;
    bool changed{true};  // false: the server confirmed the stored guide (304), entry is that guide
    qsizetype skipped{0};  // programmes that could not be read
    // Programmes read but not kept because the guide reached its stored-size cap; the download
    // ends there, so what came after is not counted.
    qsizetype notKept{0};
    std::size_t mostQueued{0};  // the most body bytes that waited for the reading thread at once
};

// The limits of a guide download. A week of 5,000 channels is over half a gigabyte of XML, so the
// size cap (which counts the bytes as they come, gzip or not) and the cap of what each gzip layer
// inflates to are two gigabytes; the inactivity limit still ends a server that stalls, and the
// whole download has a deadline, so a server that drips a byte at a time cannot hold it forever.
// What is kept of a guide is capped on its stored form (texts as UTF-8, which a Latin-1 guide
// grows to), and the download holds the network back while more than maxQueuedBytes of the body
// wait for the reading thread.
struct GuideLimits
{
    static constexpr qint64 largestGuide = qint64(2) << 30;

    HttpLimits http{std::chrono::minutes(5), std::chrono::milliseconds(30000), largestGuide};
    std::uint64_t maxInflatedBytes = largestGuide;
    // The most a guide may take once stored (records and texts).
    std::uint64_t maxStoredBytes = std::uint64_t(512) << 20;
    std::size_t maxQueuedBytes = std::size_t(4) << 20;
};

// For tests: runs on the reading thread before each piece of the body is read (a slow reader).
using GuidePieceHook = std::function<void()>;

// Fetches a guide source (plain or gzip XMLTV, told apart by its first bytes, as a file or a
// Content-Encoding) and reads it as it arrives, on a thread of its own. With a stored guide the
// request is conditional, and a 304 answer gives that guide back. Programmes that ended before
// keepEndedAfter are dropped. A guide that reaches limits.maxStoredBytes keeps what came before,
// its download ends there and a console line says so. Throws Failure for an address that is not
// http(s), a failed download or an answer other than 200 or 304.
[[nodiscard]] QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter,
                                                       std::optional<CachedGuide> stored, GuideLimits limits = {},
                                                       GuidePieceHook beforeEachPiece = {});

} // namespace velmora
