#pragma once

#include "services/http_limits.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string_view>

class QNetworkReply;

namespace velmora {

// Takes the body of one reply as it arrives and ends the reply (abort) as soon as it breaks its
// limits: a body announced or grown beyond the size cap, no byte within the inactivity limit, or
// the whole request outlasting its limit. A child of the reply, so it lives exactly as long, on the
// reply's thread.
//
// With a sink, the body of a 2xx answer is handed on piece by piece as it arrives instead of being
// kept; a sink that throws ends the download with the failure's text as the reason.
class BoundedDownload : public QObject
{
public:
    using Sink = std::function<void(std::string_view)>;

    BoundedDownload(QNetworkReply *reply, HttpLimits limits, Sink sink = {});

    // The body, with whatever the finished reply still holds; counted against the cap too.
    [[nodiscard]] QByteArray takeBody();
    // Why the reply was ended, in Portuguese and without the address; empty within the limits.
    [[nodiscard]] const QString &breach() const { return m_breach; }

private:
    void onHeaders();
    void onBytes();
    // Bytes taken from the reply: counted against the cap, and proof of activity.
    void counted(qint64 bytes);
    void end(const QString &reason);

    QNetworkReply *m_reply;
    HttpLimits m_limits;
    Sink m_sink;
    QByteArray m_body;
    qint64 m_received{0};
    QTimer m_wholeTimer;
    QTimer m_inactivityTimer;
    QString m_breach;
};

} // namespace velmora
