#pragma once

#include "app/image_cache_limit.h"

#include <QQuickAsyncImageProvider>
#include <QString>

#include <memory>

namespace velmora {

// Pictures of the catalogue (logos, covers) under "image://cached/<percent-encoded URL>": each
// picture is fetched once, kept as a file in the user's cache folder and read from there on later
// views and runs, so scrolling a long list does not ask the provider again. Loading happens on the
// engine's image threads, never on the UI thread. The folder is kept within a size limit.
class CachedImageProvider : public QQuickAsyncImageProvider
{
public:
    // The folder defaults to "images" in the application's cache location, the limit to the
    // configured one.
    explicit CachedImageProvider(QString directory = {}, qint64 limitBytes = ImageCacheLimit::configuredBytes());

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    static constexpr const char *name = "cached";

private:
    QString m_directory;
    std::shared_ptr<ImageCacheLimit> m_limit;
};

} // namespace velmora
