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

// The limits of a guide download: guides run to a few hundred megabytes and come slowly from some
// servers, so the whole-request limit is generous; inflated, a guide may be four times that.
struct GuideLimits
{
    HttpLimits http{std::chrono::milliseconds(0), std::chrono::milliseconds(30000), qint64(512) << 20};
    std::uint64_t maxInflatedBytes = std::uint64_t(2) << 30;
};

// Fetches a guide source (plain or gzip XMLTV, told apart by its first bytes) and reads it as it
// arrives. With a stored guide the request is conditional, and a 304 answer gives that guide back.
// Programmes that ended before keepEndedAfter are dropped. Throws Failure for an address that is
// not http(s), a failed download or an answer other than 200 or 304.
[[nodiscard]] QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter,
                                                       std::optional<CachedGuide> stored, GuideLimits limits = {});

} // namespace velmora
