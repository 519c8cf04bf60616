#include "services/bounded_download.h"

#include "core/failure.h"

#include <QNetworkReply>

#include <simdjson.h>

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

BoundedDownload::BoundedDownload(QNetworkReply *reply, HttpLimits limits, Sink sink,
                                 std::shared_ptr<BodyBacklog> backlog)
    : QObject(reply), m_reply(reply), m_limits(limits), m_sink(std::move(sink)), m_backlog(std::move(backlog))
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
    if (m_backlog)
        m_backlog->wakeWith(this, [this] { onWoken(); });
}

BoundedDownload::~BoundedDownload()
{
    if (m_backlog)
        m_backlog->stopWaking();
}

QByteArray BoundedDownload::takeBody()
{
    onBytes();
    return std::exchange(m_body, QByteArray());
}

bool BoundedDownload::handOnRest()
{
    onBytes();
    return !m_breach.isEmpty() || m_endedWhole || m_reply->bytesAvailable() <= 0;
}

// An announced length above the cap ends the download before any of it comes; one within it is
// reserved at once, with simdjson's padding after it, so the body is read straight into its place
// and a JSON reader reads it there. The answers of redirects are not taken.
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
        m_body.reserve(qsizetype(announced) + qsizetype(simdjson::SIMDJSON_PADDING));
}

void BoundedDownload::onBytes()
{
    if (!m_breach.isEmpty() || m_endedWhole || !m_reply->isOpen())  // ended here, or aborted by its owner
        return;
    if (m_received + m_reply->bytesAvailable() > m_limits.maxBytes) {
        end(oversizeText(m_limits.maxBytes));
        return;
    }
    if (m_inactivityTimer.isActive())
        m_inactivityTimer.start();
    if (!m_sink) {
        m_received += appendAvailable();
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        m_received += m_reply->readAll().size();  // an error page is no body to read
    else
        handOn();
}

// The reader has caught up, or wants no more: the wait for the server starts again, or a finished
// reply hands on more of what it holds.
void BoundedDownload::onWoken()
{
    if (!m_reply->isFinished()) {
        arm(m_inactivityTimer, m_limits.inactivity);
        onBytes();
    } else if (handOnRest()) {
        Q_EMIT bodyHandedOn();
    }
}

// Hands what the reply holds to the sink. While the backlog is full the rest stays in the reply, and
// the inactivity limit waits too: the reader is behind, not the server.
void BoundedDownload::handOn()
{
    while (m_breach.isEmpty() && !m_endedWhole) {
        if (m_backlog && m_backlog->wantsNoMore()) {
            endWhole();
            return;
        }
        const qint64 available = m_reply->bytesAvailable();
        if (available <= 0)
            return;
        const qint64 room = m_backlog ? qint64(m_backlog->room()) : available;
        if (room == 0) {
            m_inactivityTimer.stop();
            return;  // woken once the reader has caught up
        }
        const QByteArray bytes = m_reply->read(std::min(available, room));
        m_received += bytes.size();
        try {
            m_sink({bytes.constData(), size_t(bytes.size())});
        } catch (const std::exception &error) {
            end(failureText(error));
        }
    }
}

// Reads what the reply holds straight into the body's free room (reserved from the announced length,
// else grown geometrically): one copy, and no intermediate buffer per piece.
qint64 BoundedDownload::appendAvailable()
{
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return 0;
    const qsizetype start = m_body.size();
    m_body.resize(start + qsizetype(available));
    const qint64 read = std::max<qint64>(m_reply->read(m_body.data() + start, available), 0);
    m_body.resize(start + qsizetype(read));
    return read;
}

// Qt drops the announced length of a body it inflates itself, so a length that is there counts the
// bytes as they came.
QString BoundedDownload::shortfall() const
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool announced = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (m_endedWhole || status < 200 || status >= 300 || !announced || m_received >= length)
        return {};
    return QStringLiteral("Resposta incompleta: %1 de %2 bytes recebidos").arg(m_received).arg(length);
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

void BoundedDownload::endWhole()
{
    m_endedWhole = true;
    m_wholeTimer.stop();
    m_inactivityTimer.stop();
    m_reply->abort();
}

} // namespace velmora
