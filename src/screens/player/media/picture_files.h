#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace velmora {

class CachedImageProvider;

// Logos and covers as files of the picture cache, for the desktop's media controls: the desktop is
// never handed a provider's address, which may hold the user's credentials. A picture the cache
// does not hold yet is fetched into it first (once), and ready() says when its file is there.
class PictureFiles : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The picture cache of the QML engine that made the object; without one there are no files.
    void useCacheOf(const QObject &qmlObject);
    // The file of the picture at url; empty while it is fetched, after it failed, and for no url.
    [[nodiscard]] QString fileOf(const QString &url);

Q_SIGNALS:
    void ready();

private:
    CachedImageProvider *m_cache{nullptr};
    QSet<QString> m_asked;
};

} // namespace velmora
