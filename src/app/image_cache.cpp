#include "app/image_cache.h"

#include "services/bounded_download.h"
#include "services/network_error_name.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadStorage>
#include <QUrl>

namespace velmora {

namespace {

// One network access manager per image thread, as Qt advises, so pictures share its connections to
// the provider; the thread's storage deletes it when the thread ends.
QNetworkAccessManager &threadNetwork()
{
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return *managers.localData();
}

QImage decodedImage(const QByteArray &bytes, const QSize &requestedSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (requestedSize.isValid())
        reader.setScaledSize(reader.size().scaled(requestedSize, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

// Pictures come and go as lists scroll. As textures of their own they take memory only while
// shown; in Qt Quick's shared atlas they would make it hold its full size (8 MB at 1280x720).
class OwnTextureFactory : public QQuickTextureFactory
{
public:
    explicit OwnTextureFactory(QImage image) : m_image(std::move(image)) {}

    QSGTexture *createTexture(QQuickWindow *window) const override
    {
        return window->createTextureFromImage(m_image);
    }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// One picture: from the cache file when there is one, else from the network into the cache file.
class CachedImageResponse : public QQuickImageResponse
{
public:
    CachedImageResponse(const QUrl &url, const QString &file, const QSize &requestedSize,
                        std::shared_ptr<ImageCacheLimit> limit, HttpLimits downloadLimits)
        : m_file(file), m_requestedSize(requestedSize), m_limit(std::move(limit))
    {
        if (!isWebAddress(url)) {
            refuse(QStringLiteral("Endereço de imagem recusado (esquema \"%1\")").arg(url.scheme()));
            return;
        }
        QFile cached(file);
        if (cached.open(QIODevice::ReadOnly)) {
            ImageCacheLimit::touch(file);
            finish(cached.readAll());
            return;
        }
        QNetworkReply *reply = threadNetwork().get(QNetworkRequest(url));
        m_reply = reply;
        auto *download = new BoundedDownload(reply, downloadLimits);
        // The reply goes when it ends, also when the view gave up on the picture before that.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        connect(reply, &QNetworkReply::finished, this, [this, reply, download] { onDownloaded(*reply, *download); });
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : new OwnTextureFactory(m_image);
    }
    QString errorString() const override { return m_error; }

    // The view no longer needs the picture: its download ends, and finished() follows from there.
    // Queued, because the engine may call this while it holds its own lock.
    void cancel() override
    {
        if (m_reply)
            QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

private:
    void onDownloaded(QNetworkReply &reply, BoundedDownload &download)
    {
        const QByteArray bytes = download.takeBody();
        if (!download.breach().isEmpty() || reply.error() != QNetworkReply::NoError) {
            // The engine prints this text in a warning: it must not quote the picture's address.
            m_error = download.breach().isEmpty() ? networkErrorName(reply.error()) : download.breach();
            Q_EMIT finished();
            return;
        }
        finish(bytes);
        if (m_image.isNull())
            return;
        // Written whole or not at all, so a broken run never leaves half a picture behind.
        QSaveFile file(m_file);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            m_limit->added(bytes.size());
    }

    // Decodes the picture and reports; finished() must not come before the engine has connected to
    // it, hence the queued report.
    void finish(const QByteArray &bytes)
    {
        m_image = decodedImage(bytes, m_requestedSize);
        if (m_image.isNull())
            m_error = QStringLiteral("not a picture");
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

    void refuse(const QString &reason)
    {
        m_error = reason;
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

    QString m_file;
    QSize m_requestedSize;
    std::shared_ptr<ImageCacheLimit> m_limit;
    QPointer<QNetworkReply> m_reply;
    QImage m_image;
    QString m_error;
};

} // namespace

CachedImageProvider::CachedImageProvider(QString directory, qint64 limitBytes, HttpLimits downloadLimits)
    : m_directory(std::move(directory)), m_downloadLimits(downloadLimits)
{
    if (m_directory.isEmpty())
        m_directory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    QDir().mkpath(m_directory);
    m_limit = std::make_shared<ImageCacheLimit>(m_directory, limitBytes);
    m_limit->trimInBackground();
}

QQuickImageResponse *CachedImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    return new CachedImageResponse(url, fileOf(url), requestedSize, m_limit, m_downloadLimits);
}

QString CachedImageProvider::fileOf(const QUrl &url) const
{
    return m_directory + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

void CachedImageProvider::fetch(const QUrl &url, const QObject *context, std::function<void(bool)> done)
{
    const QString file = fileOf(url);
    // A small decode is enough to tell a picture from anything else.
    auto *response = new CachedImageResponse(url, file, QSize(64, 64), m_limit, m_downloadLimits);
    QObject::connect(response, &QQuickImageResponse::finished, response, &QObject::deleteLater);
    QObject::connect(response, &QQuickImageResponse::finished, context,
                     [file, done = std::move(done)] { done(QFileInfo::exists(file)); });
}

} // namespace velmora
