#include "services/bounded_download.h"

#include "core/failure.h"

#include <QNetworkReply>

#include <algorithm>

namespace velmora {

namespace {

QString seconds(std::chrono::milliseconds limit)
{
    return QString::number(double(limit.count()) / 1000.0);
}

QString oversizeText(qint64 maxBytes)
{
    return QStringLiteral("Resposta maior que o limite de %1 bytes").arg(maxBytes);
}

void arm(QTimer &timer, std::chrono::milliseconds limit)
{
    timer.setSingleShot(true);
    timer.setInterval(limit);
    if (limit.count() > 0)
        timer.start();
}

} // namespace

BoundedDownload::BoundedDownload(QNetworkReply *reply, HttpLimits limits, Sink sink)
    : QObject(reply), m_reply(reply), m_limits(limits), m_sink(std::move(sink))
{
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedDownload::onHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedDownload::onBytes);
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_wholeTimer.stop();
        m_inactivityTimer.stop();
    });
    connect(&m_wholeTimer, &QTimer::timeout, this, [this] {
        end(QStringLiteral("Tempo limite de %1 s excedido").arg(seconds(m_limits.whole)));
    });
    connect(&m_inactivityTimer, &QTimer::timeout, this, [this] {
        end(QStringLiteral("Nenhum dado recebido em %1 s").arg(seconds(m_limits.inactivity)));
    });
    arm(m_wholeTimer, m_limits.whole);
    arm(m_inactivityTimer, m_limits.inactivity);
}

QByteArray BoundedDownload::takeBody()
{
    onBytes();
    return std::exchange(m_body, QByteArray());
}

// An announced length above the cap ends the download before any of it comes; one within it is
// reserved at once, so the body grows without copies. The answers of redirects are not taken.
void BoundedDownload::onHeaders()
{
    if (m_inactivityTimer.isActive())
        m_inactivityTimer.start();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > m_limits.maxBytes)
        end(oversizeText(m_limits.maxBytes));
    else if (announced > 0 && m_body.isEmpty() && !m_sink)
        m_body.reserve(qsizetype(announced));
}

void BoundedDownload::onBytes()
{
    if (!m_breach.isEmpty() || !m_reply->isOpen())  // ended here, or aborted by its owner
        return;
    if (m_received + m_reply->bytesAvailable() > m_limits.maxBytes) {
        end(oversizeText(m_limits.maxBytes));
        return;
    }
    if (!m_sink) {
        // Read straight into the body (reserved once for an announced length): a piece of tens of
        // MB that arrived while the thread was busy is not first copied into fresh memory of its
        // own, whose first touch is what costs here.
        const qsizetype kept = m_body.size();
        m_body.resize(kept + qsizetype(m_reply->bytesAvailable()));
        const qint64 read = std::max<qint64>(m_reply->read(m_body.data() + kept, m_body.size() - kept), 0);
        m_body.resize(kept + qsizetype(read));
        counted(read);
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    counted(bytes.size());
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300 || bytes.isEmpty())
        return;  // an error page is no body to read
    try {
        m_sink({bytes.constData(), size_t(bytes.size())});
    } catch (const std::exception &error) {
        end(failureText(error));
    }
}

void BoundedDownload::counted(qint64 bytes)
{
    m_received += bytes;
    if (m_inactivityTimer.isActive())
        m_inactivityTimer.start();
}

// Aborting finishes the reply at once: whoever waits for it finds the reason in breach().
void BoundedDownload::end(const QString &reason)
{
    m_breach = reason;
    m_wholeTimer.stop();
    m_inactivityTimer.stop();
    m_body = QByteArray();
    m_reply->abort();
}

} // namespace velmora
