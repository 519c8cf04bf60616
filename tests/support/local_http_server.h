#pragma once

#include <httplib.h>

#include <QString>
#include <memory>
#include <thread>

// A real HTTP server on 127.0.0.1 with a free port, running on its own thread for one test.
// Register handlers on server() before start().
class LocalHttpServer
{
public:
    LocalHttpServer();
    // An HTTPS server with this certificate and private key (PEM files).
    LocalHttpServer(const QString &certificateFile, const QString &keyFile);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    httplib::Server &server() { return *m_server; }
    void start();
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] QString baseUrl() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;
};
