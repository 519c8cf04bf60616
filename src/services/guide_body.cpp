/*
 * Passes a download on to its sink through a chain of one object per gzip layer: the first two
 * bytes settle whether an inflater stands in between, and later pieces take the same path.
 */
#include "services/guide_body.h"

#include "core/failure.h"

namespace velmora {

GuideBody::GuideBody(Sink sink, std::uint64_t maxInflatedBytes, int gzipLayers)
    : m_sink(std::move(sink)), m_maxInflatedBytes(maxInflatedBytes), m_gzipLayers(gzipLayers)
{
}

void GuideBody::feed(std::string_view bytes)
{
    if (!m_decided) {
        m_start.append(bytes);
        if (m_start.size() < 2)
            return; // too little to tell gzip from text
        m_decided = true;
        if (m_gzipLayers > 0 && GzipInflater::looksLikeGzip(m_start)) {
            // Starting from two layers, the nested objects get 1 and then 0, where even gzip bytes
            // pass as they are.
            m_inflated = std::make_unique<GuideBody>(m_sink, m_maxInflatedBytes, m_gzipLayers - 1);
            m_inflater = std::make_unique<GzipInflater>(
                [next = m_inflated.get()](std::string_view text) { next->feed(text); }, m_maxInflatedBytes);
        }
        bytes = m_start;
    }
    if (m_inflater)
        m_inflater->feed(bytes);
    else
        m_sink(bytes);
    // Cleared last, since in the deciding call bytes is a view into m_start.
    m_start.clear();
}

void GuideBody::finish()
{
    if (!m_decided && !m_start.empty())
        m_sink(m_start);
    if (!m_inflater)
        return;
    if (!m_inflater->isComplete())
        throw Failure(QStringLiteral("Guia compactado incompleto"));
    m_inflated->finish();
}

} // namespace velmora
