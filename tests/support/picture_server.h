#pragma once

#include "local_http_server.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <string>

// A loopback server that answers "/<kind>/<anything>" with the one body registered for the kind,
// sent from the single copy held here in 64 KiB pieces, so serving a hundred big pictures adds
// nothing to the memory of the process the server runs in. It counts the answers being sent at
// once and the most there ever were.
class PictureServer
{
public:
    // Bodies by kind ("cover" -> a JPEG); served as they are, with the given content type each.
    struct Body
    {
        QByteArray bytes;
        std::string contentType;
    };
    explicit PictureServer(std::map<std::string, Body> bodies);

    [[nodiscard]] QString url(const QString &kind, const QString &rest) const;
    // As many different addresses of the kind's body, as a catalogue's covers have.
    [[nodiscard]] QStringList urls(const QString &kind, int count) const;
    [[nodiscard]] int requests() const { return m_requests; }
    [[nodiscard]] int mostAtOnce() const { return m_mostAtOnce; }
    void resetCounts();

private:
    void answer(const Body &body, httplib::Response &response);

    std::map<std::string, Body> m_bodies;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_atOnce{0};
    std::atomic<int> m_mostAtOnce{0};
    LocalHttpServer m_server;
};
