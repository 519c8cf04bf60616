#pragma once

#include "app/image_cache_limit.h"
#include "services/http_limits.h"

#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace velmora {

// Pictures of the catalogue (logos, covers) under "image://cached/<percent-encoded URL>": each
// picture is fetched once, kept as a file in the user's cache folder and read from there on later
// views and runs, so scrolling a long list does not ask the provider again. Loading happens on the
// engine's image threads, never on the UI thread. The folder is kept within a size limit.
//
// Picture addresses come from providers: only http and https are fetched (never a local file or a
// resource), a download ends at a few megabytes or seconds (some providers point covers at live
// streams), and it is aborted when the view no longer needs the picture. Each of these is an error
// for the view, which then shows its fallback, and so is a picture too big to read (see
// picture_decoding.h).
//
// A picture's memory goes back once it is shown: a few downloads run at once and the others wait
// their turn (the time limit starts with it; a wait whose view goes ends without a download), a
// body goes to its file as it comes rather than being held whole, and a picture is read from that
// file at the size the view shows it.
class CachedImageProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr HttpLimits pictureLimits{.whole = std::chrono::seconds(10), .maxBytes = qint64(8) << 20};
    // A list asks for dozens of pictures at once, from one host or from many.
    static constexpr int downloadsAtOnce = 4;

    // The folder defaults to "images" in the application's cache location, the limit to the
    // configured one.
    explicit CachedImageProvider(QString directory = {}, qint64 limitBytes = ImageCacheLimit::configuredBytes(),
                                 HttpLimits downloadLimits = pictureLimits);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The file the picture at url is kept in, whether it has been fetched yet or not.
    [[nodiscard]] QString fileOf(const QUrl &url) const;
    // Fetches the picture into its file as a view would, under the same rules; done learns
    // whether the file is there, unless context went first.
    void fetch(const QUrl &url, const QObject *context, std::function<void(bool)> done);

    static constexpr const char *name = "cached";

    // What every picture of this cache shares, with the image threads too.
    struct Shared;

private:
    QString m_directory;
    std::shared_ptr<Shared> m_shared;
};

} // namespace velmora
