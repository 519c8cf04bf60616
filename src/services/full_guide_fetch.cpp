#include "services/full_guide_fetch.h"

#include "core/clock.h"
#include "core/failure.h"
#include "services/guide_body.h"
#include "services/http_client.h"
#include "services/off_thread.h"
#include "services/xmltv_reader.h"

#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace velmora {

namespace {

// Asking for gzip ourselves keeps the network layer from inflating the body on the UI thread: it
// arrives as sent and is inflated on the reading thread (GuideBody).
HttpHeaders requestHeaders(const std::optional<CachedGuide> &stored)
{
    HttpHeaders headers{{"Accept-Encoding", "gzip"}};
    if (stored && !stored->etag.isEmpty())
        headers.append({"If-None-Match", stored->etag});
    if (stored && !stored->lastModified.isEmpty())
        headers.append({"If-Modified-Since", stored->lastModified});
    return headers;
}

// One thread reads guides: the pieces of a download handed to it are read in the order they came,
// and a guide of hundreds of megabytes never holds the UI thread.
QThreadPool &guideReadingThread()
{
    static QThreadPool *const pool = newOneThreadPool();
    return *pool;
}

// What one download's pieces are read into, shared by the download on the UI thread and the
// reading thread: a piece still queued when the download fails keeps it alive.
struct GuideReading
{
    GuideReading(std::int64_t keepEndedAfter, std::uint64_t maxInflatedBytes)
        : builder(keepEndedAfter), reader(builder),
          body([this](std::string_view text) { reader.feed(text); }, maxInflatedBytes)
    {
    }

    // A failure of the reading thread (a broken gzip stream), kept for the download to end with.
    void fail(const std::exception &error)
    {
        const std::lock_guard lock(mutex);
        if (failure.isEmpty())
            failure = failureText(error);
        failed = true;
    }
    void throwIfFailed()
    {
        if (!failed)
            return;
        const std::lock_guard lock(mutex);
        throw Failure(failure);
    }

    FullGuide::Builder builder;
    XmltvReader reader;
    GuideBody body;
    std::atomic<bool> failed{false};
    std::mutex mutex;
    QString failure;
};

} // namespace

QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter, std::optional<CachedGuide> stored,
                                         GuideLimits limits)
{
    if (source.scheme() != u"http" && source.scheme() != u"https")
        throw Failure(QStringLiteral("Endereço de guia recusado (%1)").arg(source.scheme()));
    const auto reading = std::make_shared<GuideReading>(keepEndedAfter, limits.maxInflatedBytes);
    // Named rather than made inside the co_await: GCC 12 mishandles such temporaries.
    const BoundedDownload::Sink toReader = [reading](std::string_view bytes) {
        reading->throwIfFailed();  // ends the download
        guideReadingThread().start([reading, piece = std::string(bytes)] {
            if (reading->failed)
                return;
            try {
                reading->body.feed(piece);
            } catch (const std::exception &error) {
                reading->fail(error);
            }
        });
    };
    const HttpHeaders headers = requestHeaders(stored);
    const StreamedResponse answer = co_await HttpClient::stream(source, toReader, limits.http, headers);
    FetchedGuide fetched;
    fetched.entry.savedAt = Clock::nowMs() / 1000;
    if (answer.status == 304 && stored) {
        fetched.changed = false;
        fetched.entry.guide = stored->guide;
        fetched.entry.etag = stored->etag;
        fetched.entry.lastModified = stored->lastModified;
        co_return fetched;
    }
    if (answer.status != 200)
        throw Failure(QStringLiteral("Guia indisponível (HTTP %1)").arg(answer.status));
    // Runs after every piece before it, on the same thread.
    const auto finish = [reading] {
        reading->throwIfFailed();
        reading->body.finish();
        reading->reader.finish();
        return std::make_shared<const FullGuide>(reading->builder.finish());
    };
    fetched.entry.guide = co_await runOffThread(finish, &guideReadingThread());
    fetched.entry.etag = answer.etag;
    fetched.entry.lastModified = answer.lastModified;
    fetched.skipped = reading->reader.programmesSkipped();
    co_return fetched;
}

} // namespace velmora
