#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

// A loopback server that answers each request with bytes given whole, status line and headers
// included, and then closes the connection: for answers a regular server never writes, such as a
// body delimited only by the connection's end or one cut short of its announced length. Runs on
// the test's thread, so the test must turn its event loop while a request is under way.
class RawHttpServer
{
public:
    RawHttpServer();
    // The answer to requests for path (the query is ignored).
    void answer(const QByteArray &path, QByteArray raw) { m_answers.insert(path, std::move(raw)); }
    [[nodiscard]] QString url(const QString &path) const;

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_answers;
};
