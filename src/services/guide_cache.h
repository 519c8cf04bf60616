#pragma once

#include "models/full_guide.h"

#include <QByteArray>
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

// Full guides kept on disk, one file per source, so a new run shows the guide at once. A file is
// named by a hash of the source's address, which may hold credentials. The files are the guides'
// stored form, and a guide read from one is read in place from its mapping: its pages are the
// file's, resident only once read, and the kernel may drop them rather than keep hundreds of
// megabytes of guide in the program's own memory. A file that does not read back whole is ignored.
// The work is blocking file work: callers run it off the UI thread.
class GuideCache
{
public:
    explicit GuideCache(QString folder = defaultFolder());

    // "guides" in the user's cache folder.
    [[nodiscard]] static QString defaultFolder();

    [[nodiscard]] std::optional<CachedGuide> load(const QUrl &source) const;
    // Writes the entry and gives its guide back as read from the file, so the copy built in memory
    // can go (that copy itself should the file not read back); throws Failure when the file cannot
    // be written.
    [[nodiscard]] std::shared_ptr<const FullGuide> save(const QUrl &source, const CachedGuide &entry) const;
    // The stored guide was confirmed unchanged (a 304 answer) at savedAt.
    void markConfirmed(const QUrl &source, std::int64_t savedAt) const;

    [[nodiscard]] QString pathOf(const QUrl &source) const;

private:
    QString m_folder;
};

} // namespace velmora
