#include "local_http_server.h"

#include <stdexcept>

LocalHttpServer::LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const QString &certificateFile, const QString &keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(certificateFile.toLocal8Bit().constData(),
                                                    keyFile.toLocal8Bit().constData())),
      m_tls(true)
{
    if (!m_server->is_valid())
        throw std::runtime_error("cannot load the certificate or its key");
}

LocalHttpServer::~LocalHttpServer()
{
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LocalHttpServer::start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::yield();
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}
