#pragma once

#include "services/body_backlog.h"
#include "services/http_limits.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string_view>

class QNetworkReply;

namespace velmora {

// Takes the body of one reply as it arrives and ends the reply (abort) as soon as it breaks its
// limits: a body announced or grown beyond the size cap, no byte within the inactivity limit, or
// the whole request outlasting its limit. A child of the reply, so it lives exactly as long, on the
// reply's thread.
//
// With a sink, the body of a 2xx answer is handed on piece by piece as it arrives instead of being
// kept; a sink that throws ends the download with the failure's text as the reason. A sink that
// hands the pieces to another thread counts them in a backlog: the download then takes no more
// bytes while the backlog is full, and ends as whole, without the rest, once the reader wants no
// more of them.
class BoundedDownload : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(std::string_view)>;

    BoundedDownload(QNetworkReply *reply, HttpLimits limits, Sink sink = {}, std::shared_ptr<BodyBacklog> backlog = {});
    ~BoundedDownload() override;

    // Without a sink: the body, with whatever the finished reply still holds; counted against the
    // cap too.
    [[nodiscard]] QByteArray takeBody();
    // With a sink, once the reply has finished: hands on what it still holds, as far as the backlog
    // has room. False while some of it waits for room; bodyHandedOn() follows once all of it is
    // handed on or the download has ended.
    [[nodiscard]] bool handOnRest();
    // Why the reply was ended, in Portuguese and without the address; empty within the limits.
    [[nodiscard]] const QString &breach() const { return m_breach; }
    // Once finished: why a 2xx answer is not whole (the connection ended before the length it
    // announced), in Portuguese; empty when it is whole, announced no length or its reader wanted
    // no more of it.
    [[nodiscard]] QString shortfall() const;

Q_SIGNALS:
    void bodyHandedOn();

private:
    void onHeaders();
    void onBytes();
    void onWoken();
    void handOn();
    qint64 appendAvailable();
    void end(const QString &reason);
    void endWhole();

    QNetworkReply *m_reply;
    HttpLimits m_limits;
    Sink m_sink;
    std::shared_ptr<BodyBacklog> m_backlog;
    QByteArray m_body;
    qint64 m_received{0};
    QTimer m_wholeTimer;
    QTimer m_inactivityTimer;
    QString m_breach;
    bool m_endedWhole{false};
};

} // namespace velmora
