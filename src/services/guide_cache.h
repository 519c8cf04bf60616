#pragma once

#include "models/full_guide.h"
#include "services/guide_folder_quota.h"
#include "services/guide_names.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

namespace velmora {

// A full guide as fetched from one source, with what a conditional request needs.
struct CachedGuide
{
    std::shared_ptr<const FullGuide> guide;
    std::int64_t savedAt{0};  // when it was fetched or last confirmed, seconds since the epoch
    QByteArray etag;
    QByteArray lastModified;
};

// Full guides kept on disk, one file per source, so a new run shows the guide at once, the folder
// within a quota (GuideFolderQuota). A file is named by a keyed hash of the source's address, which
// may hold credentials (GuideNames). The files are the guides' stored form, and a guide read from
// one is read in place from its mapping: its pages are the file's, resident only once read, and the
// kernel may drop them rather than keep hundreds of megabytes of guide in the program's own memory.
// A file that does not read back whole is ignored. The work is blocking file work: callers run it
// off the UI thread.
class GuideCache
{
public:
    // Room in a share for what a file holds beside the guide's stored form: its header and the
    // validators (ETag, Last-Modified).
    static constexpr qint64 fileHeaderRoom = 64 * 1024;

    GuideCache(QString folder, qint64 quotaBytes);

    // "guides" in the user's cache folder.
    // The folder that holds every provider's guide folder.
    [[nodiscard]] static QString defaultFolder();
    // The guide folder of one provider.
    [[nodiscard]] static QString folderOf(const QString &storageKey);

    // What the file of each of this many sources may hold.
    [[nodiscard]] qint64 shareOf(qsizetype sources) const { return m_quota.shareOf(sources); }
    // Brings the folder within its quota for these sources (now in seconds since the epoch).
    void trim(const QList<QUrl> &sources, std::int64_t now) const { makeRoom(sources, now, 0); }

    [[nodiscard]] std::optional<CachedGuide> load(const QUrl &source) const;
    // Writes the entry of one of sources within its share, the folder trimmed for them before and
    // after, and gives its guide back as read from the file, so the copy built in memory can go
    // (that copy itself should the file not read back). Throws Failure when the file cannot be
    // written or would be larger than the share (the source's older file then goes too).
    [[nodiscard]] std::shared_ptr<const FullGuide> save(const QUrl &source, const CachedGuide &entry,
                                                        const QList<QUrl> &sources, std::int64_t now) const;
    // The stored guide was confirmed unchanged (a 304 answer) at savedAt.
    void markConfirmed(const QUrl &source, std::int64_t savedAt) const;

    [[nodiscard]] QString pathOf(const QUrl &source) const;

private:
    void makeRoom(const QList<QUrl> &sources, std::int64_t now, qint64 incomingBytes) const;
    void writeFile(const QUrl &source, const CachedGuide &entry) const;

    QString m_folder;
    GuideNames m_names;
    GuideFolderQuota m_quota;
};

} // namespace velmora
