/*
 * Maps a picture's url to its file in the engine's image cache; a miss starts a download, so the
 * caller asks again after ready().
 */
#include "screens/player/media/picture_files.h"

#include "app/image_cache.h"

#include <QFileInfo>
#include <QQmlEngine>

namespace velmora {

void PictureFiles::useCacheOf(const QObject &qmlObject)
{
    const QQmlEngine *engine = qmlEngine(&qmlObject);
    m_cache = engine ? dynamic_cast<CachedImageProvider *>(
                           engine->imageProvider(QString::fromLatin1(CachedImageProvider::name)))
                     : nullptr;
}

QString PictureFiles::fileOf(const QString &url)
{
    if (url.isEmpty() || !m_cache)
        return {};
    const QUrl address(url);
    const QString file = m_cache->fileOf(address);
    if (QFileInfo::exists(file))
        return file;
    if (!m_asked.contains(url)) {
        // Noted before the fetch and kept afterwards, so repeated calls start one request and a
        // failed url is not asked for again.
        m_asked.insert(url);
        m_cache->fetch(address, this, [this](bool fetched) {
            if (fetched)
                Q_EMIT ready();
        });
    }
    return {};
}

} // namespace velmora
