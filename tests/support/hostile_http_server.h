#pragma once

#include "local_http_server.h"

#include <QString>
#include <atomic>

// A loopback server whose answers break a client's limits. The first path segment picks the
// answer, whatever follows it ("/endless/player_api.php?...", "/silent/playlist.m3u"):
//   announced  a Content-Length of 1 GiB, then nothing
//   over-cap   a finished body of 1 MiB without a length
//   endless    a body that never ends (4 KiB every 2 ms) until the client goes
//   silent     accepts the request and never answers
//   headers    the headers of a body that never comes
//   partial    the headers and the first bytes of a body, then nothing
//   dripping   the headers, then a byte of a body every 20 ms until the client goes
// Stalled answers hold until releaseStalls() or the end of the server.
class HostileHttpServer
{
public:
    static constexpr qint64 overCapBytes = qint64(1) << 20;

    HostileHttpServer();
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer &) = delete;
    HostileHttpServer &operator=(const HostileHttpServer &) = delete;

    [[nodiscard]] QString url(const QString &behaviour, const QString &rest = QString()) const;
    // Ends every answer stalled so far; later requests stall again.
    void releaseStalls() { ++m_generation; }
    // Endless answers still being written, and those ended because their client went.
    [[nodiscard]] int openStreams() const { return m_openStreams; }
    [[nodiscard]] int endedStreams() const { return m_endedStreams; }

private:
    void answer(const std::string &behaviour, httplib::Response &response);
    void stall(int generation) const;
    [[nodiscard]] bool stalling(int generation) const { return !m_stopping && m_generation == generation; }

    std::atomic<int> m_generation{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_openStreams{0};
    std::atomic<int> m_endedStreams{0};
    LocalHttpServer m_server;
};
