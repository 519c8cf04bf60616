#include "services/full_guide_fetch.h"

#include "core/clock.h"
#include "core/failure.h"
#include "services/gzip_inflater.h"
#include "services/http_client.h"
#include "services/xmltv_reader.h"

#include <memory>

namespace velmora {

namespace {

HttpHeaders validatorsOf(const std::optional<CachedGuide> &stored)
{
    HttpHeaders headers;
    if (stored && !stored->etag.isEmpty())
        headers.append({"If-None-Match", stored->etag});
    if (stored && !stored->lastModified.isEmpty())
        headers.append({"If-Modified-Since", stored->lastModified});
    return headers;
}

// Hands the body to the reader, through an inflater when it starts like gzip (a ".gz" file; a
// Content-Encoding of gzip is already undone by the network layer).
class GuideSink
{
public:
    GuideSink(XmltvReader &reader, std::uint64_t maxInflatedBytes)
        : m_reader(reader), m_maxInflatedBytes(maxInflatedBytes)
    {
    }

    void feed(std::string_view bytes)
    {
        if (!m_decided) {
            m_start.append(bytes);
            if (m_start.size() < 2)
                return;  // too little to tell gzip from text
            m_decided = true;
            if (GzipInflater::looksLikeGzip(m_start))
                m_inflater = std::make_unique<GzipInflater>([this](std::string_view text) { m_reader.feed(text); },
                                                            m_maxInflatedBytes);
            bytes = m_start;
        }
        if (m_inflater)
            m_inflater->feed(bytes);
        else
            m_reader.feed(bytes);
        m_start.clear();
    }

    void finish()
    {
        if (!m_decided)
            m_reader.feed(m_start);
        if (m_inflater && !m_inflater->isComplete())
            throw Failure(QStringLiteral("Guia compactado incompleto"));
        m_reader.finish();
    }

private:
    XmltvReader &m_reader;
    std::uint64_t m_maxInflatedBytes;
    std::unique_ptr<GzipInflater> m_inflater;
    std::string m_start;
    bool m_decided{false};
};

} // namespace

QCoro::Task<FetchedGuide> fetchFullGuide(QUrl source, std::int64_t keepEndedAfter, std::optional<CachedGuide> stored,
                                         GuideLimits limits)
{
    if (source.scheme() != u"http" && source.scheme() != u"https")
        throw Failure(QStringLiteral("Endereço de guia recusado (%1)").arg(source.scheme()));
    FullGuide::Builder builder(keepEndedAfter);
    XmltvReader reader(builder);
    GuideSink sink(reader, limits.maxInflatedBytes);
    // Named rather than made inside the co_await: GCC 12 mishandles such temporaries.
    const BoundedDownload::Sink toReader = [&sink](std::string_view bytes) { sink.feed(bytes); };
    const HttpHeaders validators = validatorsOf(stored);
    const StreamedResponse answer = co_await HttpClient::stream(source, toReader, limits.http, validators);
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
    sink.finish();
    fetched.entry.guide = std::make_shared<const FullGuide>(builder.finish());
    fetched.entry.etag = answer.etag;
    fetched.entry.lastModified = answer.lastModified;
    fetched.skipped = reader.programmesSkipped();
    co_return fetched;
}

} // namespace velmora
