#include "app/image_cache.h"

#include "app/cache_folders.h"
#include "app/download_turns.h"
#include "app/picture_decoding.h"
#include "core/failure.h"
#include "services/bounded_download.h"
#include "services/network_error_name.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickWindow>
#include <QTemporaryFile>
#include <QThreadStorage>
#include <QUrl>

#include <optional>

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

// What the network thread may read of one picture ahead of its file.
constexpr qint64 readAheadBytes = 256 * 1024;

// Hands each piece of a body on to the file; a piece the disk does not take ends the download.
BoundedDownload::Sink writingTo(std::shared_ptr<QTemporaryFile> file)
{
    return [file = std::move(file)](std::string_view piece) {
        if (file->write(piece.data(), qint64(piece.size())) != qint64(piece.size()))
            throw Failure(QStringLiteral("Falha ao gravar a imagem"));
    };
}

} // namespace

struct CachedImageProvider::Shared
{
    std::shared_ptr<ImageCacheLimit> limit;
    HttpLimits downloadLimits;
    DownloadTurns turns{downloadsAtOnce};
};

namespace {

// One picture: from the cache file when there is one, else from the network into the cache file
// once its turn has come.
class CachedImageResponse : public QQuickImageResponse
{
public:
    CachedImageResponse(const QUrl &url, const QString &file, const QSize &requestedSize,
                        std::shared_ptr<CachedImageProvider::Shared> shared)
        : m_file(file), m_requestedSize(requestedSize), m_shared(std::move(shared))
    {
        if (!isWebAddress(url)) {
            refuse(QStringLiteral("Endereço de imagem recusado (esquema \"%1\")").arg(url.scheme()));
            return;
        }
        QFile cached(file);
        if (cached.open(QIODevice::ReadOnly)) {
            ImageCacheLimit::touch(file);
            finish(decodePicture(cached, m_requestedSize));
            return;
        }
        m_ticket = m_shared->turns.join(this, [this, url] { download(url); });
    }

    ~CachedImageResponse() override { endTurn(); }

    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : new OwnTextureFactory(m_image);
    }
    QString errorString() const override { return m_error; }

    // The view no longer needs the picture. Queued, because the engine may call this while it
    // holds its own lock.
    void cancel() override
    {
        QMetaObject::invokeMethod(this, [this] { giveUp(); }, Qt::QueuedConnection);
    }

private:
    // A download ends, and finished() follows from there; a wait for a turn ends without one.
    void giveUp()
    {
        if (m_reply) {
            m_reply->abort();
        } else if (m_ticket) {
            endTurn();
            refuse(networkErrorName(QNetworkReply::OperationCanceledError));
        }
    }

    // The body goes to a temporary file beside the cache file (nameless where the system allows,
    // so a broken run leaves nothing; else named so that the folder's trim leaves it alone), which
    // becomes the cache file only once it has been read as a picture.
    void download(const QUrl &url)
    {
        if (!m_ticket)
            return;  // given up while its turn was on the way
        m_partial = std::make_shared<QTemporaryFile>(m_file + QStringLiteral(".XXXXXX"));
        if (!m_partial->open()) {
            endTurn();
            refuse(QStringLiteral("Pasta de imagens sem escrita"));
            return;
        }
        QNetworkReply *reply = threadNetwork().get(QNetworkRequest(url));
        reply->setReadBufferSize(readAheadBytes);
        m_reply = reply;
        auto *download = new BoundedDownload(reply, m_shared->downloadLimits, writingTo(m_partial));
        // The reply goes when it ends, also when the view gave up on the picture before that.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        connect(reply, &QNetworkReply::finished, this, [this, reply, download] { onDownloaded(*reply, *download); });
    }

    void onDownloaded(QNetworkReply &reply, BoundedDownload &download)
    {
        (void)download.takeBody();  // hands the last bytes to the file
        endTurn();
        const std::shared_ptr<QTemporaryFile> partial = std::exchange(m_partial, nullptr);
        if (!download.breach().isEmpty() || reply.error() != QNetworkReply::NoError) {
            // The engine prints this text in a warning: it must not quote the picture's address.
            m_error = download.breach().isEmpty() ? networkErrorName(reply.error()) : download.breach();
            Q_EMIT finished();
            return;
        }
        const qint64 bytes = partial->size();
        partial->seek(0);
        finish(decodePicture(*partial, m_requestedSize));
        // Renamed once whole and read, so a cache file is never half a picture nor anything else;
        // a file left temporary goes with the last hold on it. Qt would remove a renamed one too.
        if (!m_image.isNull() && partial->rename(m_file)) {
            partial->setAutoRemove(false);
            m_shared->limit->added(bytes);
        }
    }

    void endTurn()
    {
        if (m_ticket)
            m_shared->turns.leave(*std::exchange(m_ticket, std::nullopt));
    }

    // Reports the picture; finished() must not come before the engine has connected to it, hence
    // the queued report.
    void finish(DecodedPicture picture)
    {
        m_image = std::move(picture.image);
        m_error = std::move(picture.error);
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

    void refuse(const QString &reason) { finish({.error = reason}); }

    QString m_file;
    QSize m_requestedSize;
    std::shared_ptr<CachedImageProvider::Shared> m_shared;
    std::optional<DownloadTurns::Ticket> m_ticket;
    std::shared_ptr<QTemporaryFile> m_partial;
    QPointer<QNetworkReply> m_reply;
    QImage m_image;
    QString m_error;
};

} // namespace

CachedImageProvider::CachedImageProvider(QString directory, qint64 limitBytes, HttpLimits downloadLimits)
    : m_directory(std::move(directory))
{
    if (m_directory.isEmpty())
        m_directory = CacheFolders::pictures();
    QDir().mkpath(m_directory);
    auto limit = std::make_shared<ImageCacheLimit>(m_directory, limitBytes);
    limit->trimInBackground();
    m_shared = std::make_shared<Shared>(std::move(limit), downloadLimits);
}

QQuickImageResponse *CachedImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    return new CachedImageResponse(url, fileOf(url), requestedSize, m_shared);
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
    auto *response = new CachedImageResponse(url, file, QSize(64, 64), m_shared);
    QObject::connect(response, &QQuickImageResponse::finished, response, &QObject::deleteLater);
    QObject::connect(response, &QQuickImageResponse::finished, context,
                     [file, done = std::move(done)] { done(QFileInfo::exists(file)); });
}

} // namespace velmora
