#pragma once

#include "services/bounded_download.h"
#include "services/http_limits.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QCoroTask>

#include <memory>

class QNetworkAccessManager;

namespace velmora {

// One answer of an HTTP GET. The body has already been checked against its charset, so text()
// and utf8() cannot fail.
struct HttpResponse
{
    int status = 0;
    QByteArray bytes;    // the body as received
    QByteArray charset;  // canonical name of the charset the body was read with, e.g. "UTF-8"

    [[nodiscard]] bool isUtf8() const { return charset == "UTF-8"; }
    [[nodiscard]] QString text() const;
    // The body as UTF-8; no copy when it already is UTF-8 (the fast path for big JSON answers).
    [[nodiscard]] QByteArray utf8() const;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// An answer whose body went to a sink piece by piece: what is left is its status and validators.
struct StreamedResponse
{
    int status = 0;
    QByteArray etag;          // for If-None-Match
    QByteArray lastModified;  // for If-Modified-Since
};

// The program's one HTTP client: asynchronous GETs on the UI thread. A status other than 2xx is
// an answer, not a failure; failures (network, a broken limit, bytes invalid in the charset) throw
// velmora::Failure.
class HttpClient
{
public:
    static QCoro::Task<HttpResponse> get(QUrl url, HttpLimits limits = {}, HttpHeaders headers = {});
    // A GET whose 2xx body is handed to sink as it arrives and never held whole. A failure the sink
    // throws ends the download and is thrown here. A sink that reads on another thread counts its
    // pieces in backlog, and the download keeps no further ahead of it than the backlog's bound;
    // once the backlog wants no more, the download ends there as a whole answer.
    static QCoro::Task<StreamedResponse> stream(QUrl url, BoundedDownload::Sink sink, HttpLimits limits = {},
                                                HttpHeaders headers = {}, std::shared_ptr<BodyBacklog> backlog = {});

    // The charset a body is read with, by the rule: UTF-8 for application/json without a charset,
    // the named charset when it is known, Latin-1 otherwise.
    [[nodiscard]] static QByteArray charsetFor(const QByteArray &contentType);

    static QNetworkAccessManager &network();
};

} // namespace velmora
