#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace velmora {

// Keeps the picture cache folder within a size. Browsing 100k covers would otherwise fill the
// disk: once the folder passes its limit, the pictures used longest ago go until it is back under
// nine tenths of it. Reading a picture from the folder counts as using it.
class ImageCacheLimit : public std::enable_shared_from_this<ImageCacheLimit>
{
public:
    ImageCacheLimit(QString directory, qint64 limitBytes);

    // The limit from the settings ("pictures/cacheMegabytes"), 512 MB unless set.
    [[nodiscard]] static qint64 configuredBytes();

    // Marks a cached picture as just used.
    static void touch(const QString &file);

    // Counts a picture written to the folder; once a tenth of the limit has come in since the last
    // trim, trims on the thread pool.
    void added(qint64 bytes);

    // Trims on the thread pool (at start-up), never two at once. The trim holds on to this object.
    void trimInBackground();

    // Removes the least recently used pictures until the folder is under nine tenths of the limit.
    // Files other than cached pictures (a download being written) are neither counted nor removed.
    void trim() const;

private:
    QString m_directory;
    qint64 m_limitBytes;
    std::atomic<qint64> m_addedSinceTrim{0};
    std::atomic<bool> m_trimming{false};
};

} // namespace velmora
