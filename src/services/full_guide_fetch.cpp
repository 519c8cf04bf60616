#include "services/full_guide_fetch.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/failure.h"
#include "services/body_backlog.h"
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
    GuideReading(std::int64_t keepEndedAfter, const GuideLimits &limits, GuidePieceHook hook)
        : builder(keepEndedAfter, limits.maxStoredBytes), reader(builder),
          body([this](std::string_view text) { reader.feed(text); }, limits.maxInflatedBytes),
          backlog(std::make_shared<BodyBacklog>(limits.maxQueuedBytes)), beforeEachPiece(std::move(hook))
    {
    }

    // On the reading thread. Once the guide is full or reading failed, the pieces still queued are
    // passed by, and the download is told to take no more.
    void read(const std::string &piece)
    {
        if (!failed && !builder.isFull()) {
            if (beforeEachPiece)
                beforeEachPiece();
            try {
                body.feed(piece);
            } catch (const std::exception &error) {
                fail(error);
            }
            if (builder.isFull())
                backlog->wantNoMore();
        }
        backlog->read(piece.size());
    }

    // After the last piece, on the reading thread. A guide cut at its cap ends where it was cut:
    // its last element and gzip stream are not whole, and need not be.
    [[nodiscard]] std::shared_ptr<const FullGuide> finish()
    {
        throwIfFailed();
        if (!builder.isFull()) {
            body.finish();
            reader.finish();
        }
        return std::make_shared<const FullGuide>(builder.finish());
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
    const std::shared_ptr<BodyBacklog> backlog;
    const GuidePieceHook beforeEachPiece;
    std::atomic<bool> failed{false};
    std::mutex mutex;
    QString failure;
};

} // namespace

QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter, std::optional<CachedGuide> stored,
                                         GuideLimits limits, GuidePieceHook beforeEachPiece)
{
    if (source.scheme() != u"http" && source.scheme() != u"https")
        throw Failure(QStringLiteral("Endereço de guia recusado (%1)").arg(source.scheme()));
    const auto reading = std::make_shared<GuideReading>(keepEndedAfter, limits, std::move(beforeEachPiece));
    // Named rather than made inside the co_await: GCC 12 mishandles such temporaries.
    const BoundedDownload::Sink toReader = [reading](std::string_view bytes) {
        reading->throwIfFailed();  // ends the download
        reading->backlog->handedOver(bytes.size());
        guideReadingThread().start([reading, piece = std::string(bytes)] { reading->read(piece); });
    };
    const HttpHeaders headers = requestHeaders(stored);
    const StreamedResponse answer =
        co_await HttpClient::stream(source, toReader, limits.http, headers, reading->backlog);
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
    const auto finish = [reading] { return reading->finish(); };
    fetched.entry.guide = co_await runOffThread(finish, &guideReadingThread());
    fetched.entry.etag = answer.etag;
    fetched.entry.lastModified = answer.lastModified;
    fetched.skipped = reading->reader.programmesSkipped();
    fetched.notKept = reading->builder.programmesNotKept();
    fetched.mostQueued = reading->backlog->mostWaiting();
    if (reading->builder.isFull())
        logLine(QStringLiteral("⚠️ Guia completo cortado no limite de %1 bytes guardados: %2 programas ficaram de fora")
                    .arg(limits.maxStoredBytes)
                    .arg(fetched.notKept));
    co_return fetched;
}

} // namespace velmora
