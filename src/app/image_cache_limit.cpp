/*
 * Sums the bytes written and, once they reach a tenth of the limit, starts a background pass that
 * lists the folder and deletes the oldest pictures. Recency lives only in the files' modification
 * times, which touch() refreshes and trim() sorts by, so no index is kept. Two atomics carry the
 * state between the writers and the pool thread.
 */
#include "app/image_cache_limit.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>

namespace velmora {

namespace {

// Cached pictures are named by the SHA-1 of their URL.
bool isCachedPicture(const QString &name)
{
    static const QRegularExpression sha1Name(QStringLiteral("^[0-9a-f]{40}$"));
    return sha1Name.match(name).hasMatch();
}

} // namespace

ImageCacheLimit::ImageCacheLimit(QString directory, qint64 limitBytes)
    : m_directory(std::move(directory)), m_limitBytes(limitBytes)
{
}

qint64 ImageCacheLimit::configuredBytes()
{
    const qint64 megabytes = Settings().pictureCacheMegabytes().value_or(Settings::defaultPictureCacheMegabytes);
    return (megabytes > 0 ? megabytes : Settings::defaultPictureCacheMegabytes) * 1024 * 1024;
}

void ImageCacheLimit::touch(const QString &file)
{
    // The modification time is the "last used" mark: access times are not kept on most mounts.
    utimensat(AT_FDCWD, QFile::encodeName(file).constData(), nullptr, 0);
}

void ImageCacheLimit::added(qint64 bytes)
{
    if (m_addedSinceTrim.fetch_add(bytes) + bytes >= m_limitBytes / 10)
        trimInBackground();
}

void ImageCacheLimit::trimInBackground()
{
    // exchange() lets just one caller through until the running pass clears the flag.
    if (m_trimming.exchange(true))
        return;
    // Reset before the pass, so bytes written while it runs count towards the next one.
    m_addedSinceTrim = 0;
    // shared_from_this() needs this object to be owned by a shared_ptr.
    QThreadPool::globalInstance()->start([self = shared_from_this()] {
        self->trim();
        self->m_trimming = false;
    });
}

void ImageCacheLimit::trim() const
{
    QFileInfoList pictures = QDir(m_directory).entryInfoList(QDir::Files, QDir::Time);  // newest first
    pictures.removeIf([](const QFileInfo &file) { return !isCachedPicture(file.fileName()); });
    qint64 total = 0;
    for (const QFileInfo &picture : pictures)
        total += picture.size();
    if (total <= m_limitBytes)
        return;
    const qint64 target = m_limitBytes / 10 * 9;
    while (total > target && !pictures.isEmpty()) {
        const QFileInfo oldest = pictures.takeLast();
        // A file that cannot be removed still counts, so the next oldest goes too.
        if (QFile::remove(oldest.filePath()))
            total -= oldest.size();
    }
}

} // namespace velmora
