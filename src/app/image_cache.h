#pragma once

#include <QQuickAsyncImageProvider>
#include <QString>

namespace velmora {

// Pictures of the catalogue (logos, covers) under "image://cached/<percent-encoded URL>": each
// picture is fetched once, kept as a file in the user's cache folder and read from there on later
// views and runs, so scrolling a long list does not ask the provider again. Loading happens on the
// engine's image threads, never on the UI thread.
class CachedImageProvider : public QQuickAsyncImageProvider
{
public:
    // The folder defaults to "images" in the application's cache location.
    explicit CachedImageProvider(QString directory = {});

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    static constexpr const char *name = "cached";

private:
    QString m_directory;
};

} // namespace velmora
