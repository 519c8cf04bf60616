#include "services/http_client.h"

#include "core/failure.h"
#include "services/bounded_download.h"
#include "services/network_error_name.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

#include <memory>

#include <simdjson.h>

namespace velmora {

namespace {

QByteArray canonicalCharset(const QByteArray &name)
{
    const QByteArray lower = name.trimmed().toLower();
    if (lower == "utf-8" || lower == "utf8")
        return "UTF-8";
    if (lower == "iso-8859-1" || lower == "latin1" || lower == "latin-1" || lower == "us-ascii")
        return "ISO-8859-1";
    QStringDecoder probe(lower.constData());
    return probe.isValid() ? lower : QByteArray();
}

bool bodyIsValid(const QByteArray &bytes, const QByteArray &charset)
{
    if (charset == "ISO-8859-1")
        return true;
    if (charset == "UTF-8")
        return simdjson::validate_utf8(bytes.constData(), size_t(bytes.size()));
    QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(bytes));
    return !decoder.hasError();
}

} // namespace

QString HttpResponse::text() const
{
    if (isUtf8())
        return QString::fromUtf8(bytes);
    if (charset == "ISO-8859-1")
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(charset.constData());
    return decoder.decode(bytes);
}

QByteArray HttpResponse::utf8() const
{
    return isUtf8() ? bytes : text().toUtf8();
}

QByteArray HttpClient::charsetFor(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray name = parameter.mid(equals + 1).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        const QByteArray known = canonicalCharset(name);
        return known.isEmpty() ? QByteArray("ISO-8859-1") : known;
    }
    return mediaType == "application/json" ? QByteArray("UTF-8") : QByteArray("ISO-8859-1");
}

QNetworkAccessManager &HttpClient::network()
{
    static QNetworkAccessManager manager;
    return manager;
}

namespace {

using ReplyOwner = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)>;

// readBufferBytes bounds what the network thread reads ahead of us; zero for no bound.
QNetworkReply *startGet(const QUrl &url, const HttpHeaders &headers, qint64 readBufferBytes)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = HttpClient::network().get(request);
    reply->setReadBufferSize(readBufferBytes);
    return reply;
}

// The answer's status once it has finished; throws when the download broke a limit, no answer
// came, or the connection ended before the whole body (a cut playlist must not pass for a short one).
int finishedStatus(const QNetworkReply &reply, const BoundedDownload &download)
{
    if (!download.breach().isEmpty())
        throw Failure(download.breach());
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw Failure(QStringLiteral("Falha de rede (%1)").arg(networkErrorName(reply.error())));
    if (const QString shortfall = download.shortfall(); !shortfall.isEmpty())
        throw Failure(shortfall);
    return status.toInt();
}

} // namespace

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, HttpLimits limits, HttpHeaders headers)
{
    // A body kept whole gains nothing from holding the network thread back: each piece is read as
    // the network thread hands it over (a few MB at most, one copy each). A 1 MB bound made every
    // megabyte of a 40 MB answer wait for a turn of the UI thread's event loop.
    QPointer<QNetworkReply> reply = startGet(url, headers, 0);
    auto *download = new BoundedDownload(reply, limits);

    co_await reply.data();
    const ReplyOwner owner(reply.data(), [](QNetworkReply *r) { r->deleteLater(); });

    QByteArray body = download->takeBody();
    HttpResponse response;
    response.status = finishedStatus(*reply, *download);
    response.bytes = std::move(body);
    response.charset = charsetFor(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    if (!bodyIsValid(response.bytes, response.charset))
        throw Failure(QStringLiteral("Resposta com bytes inválidos para %1")
                          .arg(QString::fromLatin1(response.charset)));
    co_return response;
}

QCoro::Task<StreamedResponse> HttpClient::stream(QUrl url, BoundedDownload::Sink sink, HttpLimits limits,
                                                 HttpHeaders headers, std::shared_ptr<BodyBacklog> backlog)
{
    // A streamed body is never held whole, so the network thread reads at most a megabyte ahead of
    // the sink.
    QPointer<QNetworkReply> reply = startGet(url, headers, qint64(1) << 20);
    auto *download = new BoundedDownload(reply, limits, std::move(sink), std::move(backlog));

    co_await reply.data();
    const ReplyOwner owner(reply.data(), [](QNetworkReply *r) { r->deleteLater(); });

    if (!download->handOnRest())
        co_await qCoro(download, &BoundedDownload::bodyHandedOn);
    StreamedResponse response;
    response.status = finishedStatus(*reply, *download);
    response.etag = reply->rawHeader("ETag");
    response.lastModified = reply->rawHeader("Last-Modified");
    co_return response;
}

} // namespace velmora
