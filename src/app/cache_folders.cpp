#include "app/cache_folders.h"

#include "services/guide_cache.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace velmora::CacheFolders {

namespace {

// Walks every file under both folders; remove says whether each one goes.
qint64 walk(bool remove)
{
    qint64 bytes = 0;
    for (const QString &folder : {pictures(), guides()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const qint64 size = files.fileInfo().size();
            if (!remove || QFile::remove(path))
                bytes += size;
        }
    }
    return bytes;
}

} // namespace

QString pictures()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString guides()
{
    return GuideCache::defaultFolder();
}

qint64 usedBytes()
{
    return walk(false);
}

qint64 clear()
{
    return walk(true);
}

} // namespace velmora::CacheFolders
