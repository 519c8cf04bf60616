/*
 * Gives the QML engine a network manager whose createRequest() logs the address, masked, and hands
 * back a reply that is already finished with an error. No request reaches the base class, so
 * nothing goes out, yet the engine sees an ordinary failed reply.
 */
#include "app/refusing_network_factory.h"

#include "core/redaction.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcEngineNetwork, "velmora.enginenetwork")

// A reply that has failed before anything was sent; it tells so once its receiver has connected.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setOperation(operation);
        setRequest(request);
        setUrl(request.url());
        setOpenMode(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("the QML engine makes no network requests"));
        setFinished(true);
        // Queued, so the signals go out from the event loop after createRequest() has returned the
        // reply; emitted here, nobody would hear them. With this as context, a reply deleted
        // earlier drops the call.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT errorOccurred(error());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    // Nothing is under way to stop, and the error set in the constructor stays.
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class RefusingNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *) override
    {
        qCWarning(lcEngineNetwork).noquote()
            << "refused a request of the QML engine:" << Redaction::apply(request.url().toString());
        return new RefusedReply(operation, request, this);
    }
};

} // namespace

QNetworkAccessManager *RefusingNetworkFactory::create(QObject *parent)
{
    return new RefusingNetworkAccessManager(parent);
}

} // namespace velmora
