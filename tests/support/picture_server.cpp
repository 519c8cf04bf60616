/*
 * Serves registered bodies over HTTP and measures how many answers overlap. The first path segment
 * picks the body; an unknown kind gets a 404 and is not counted. An answer counts as under way
 * from answer() until the library releases its content provider, so the counters are atomics
 * shared between request threads.
 */
#include "picture_server.h"

#include <algorithm>

PictureServer::PictureServer(std::map<std::string, Body> bodies) : m_bodies(std::move(bodies))
{
    m_server.server().Get(R"(/([a-z0-9-]+)/.*)",
                          [this](const httplib::Request &request, httplib::Response &response) {
                              const auto body = m_bodies.find(request.matches[1]);
                              if (body == m_bodies.end())
                                  response.status = 404;
                              else
                                  answer(body->second, response);
                          });
    m_server.start();
}

QString PictureServer::url(const QString &kind, const QString &rest) const
{
    return m_server.baseUrl() + u'/' + kind + u'/' + rest;
}

QStringList PictureServer::urls(const QString &kind, int count) const
{
    QStringList all;
    for (int n = 0; n < count; ++n)
        all.append(url(kind, QStringLiteral("%1.jpg").arg(n)));
    return all;
}

void PictureServer::resetCounts()
{
    m_requests = 0;
    // The new peak starts from the answers still being sent, not from zero.
    m_mostAtOnce = m_atOnce.load();
}

void PictureServer::answer(const Body &body, httplib::Response &response)
{
    ++m_requests;
    const int atOnce = ++m_atOnce;
    int most = m_mostAtOnce;
    // A failed exchange reloads most, so the loop ends once this peak or a higher one is stored.
    while (atOnce > most && !m_mostAtOnce.compare_exchange_weak(most, atOnce)) {
    }
    const QByteArray &bytes = body.bytes;
    response.set_content_provider(
        size_t(bytes.size()), body.contentType,
        [&bytes](size_t offset, size_t length, httplib::DataSink &sink) {
            return sink.write(bytes.constData() + offset, std::min<size_t>(length, 64 * 1024));
        },
        [this](bool) { --m_atOnce; });
}
