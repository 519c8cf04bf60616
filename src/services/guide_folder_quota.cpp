/*
 * Measures the folder afresh on each trim, from the sizes and modification times on disk. One pass
 * drops what is too big or too old and totals the rest; a second loop then removes leftover guides
 * until the incoming bytes fit.
 */
#include "services/guide_folder_quota.h"

#include "core/settings.h"
#include "services/guide_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velmora {

namespace {

constexpr std::int64_t unusedSeconds = std::int64_t(30) * 86400;

} // namespace

GuideFolderQuota::GuideFolderQuota(QString folder, qint64 quotaBytes)
    : m_folder(std::move(folder)), m_quotaBytes(std::max(quotaBytes, minimumBytes))
{
}

qint64 GuideFolderQuota::configuredBytes()
{
    const qint64 megabytes = Settings().guideCacheMegabytes().value_or(Settings::defaultGuideCacheMegabytes);
    // Clamped so that the bytes are a number; the constructor raises a quota below the minimum.
    return std::clamp<qint64>(megabytes, 0, qint64(1) << 30) << 20;
}

qint64 GuideFolderQuota::shareOf(qsizetype sources) const
{
    // Zero sources count as one, so the division is always defined; 512 MB over four sources gives
    // 128 MB each.
    return m_quotaBytes / std::max<qsizetype>(sources, 1);
}

void GuideFolderQuota::trim(const QSet<QString> &current, qint64 incomingBytes, std::int64_t now) const
{
    const qint64 share = shareOf(current.size());
    QFileInfoList others;  // newest first
    qint64 total = 0;
    for (const QFileInfo &file : QDir(m_folder).entryInfoList(QDir::Files, QDir::Time)) {
        if (!GuideNames::isGuideFile(file.fileName()))
            continue;
        const bool named = current.contains(file.fileName());
        const std::int64_t unused = now - file.lastModified().toSecsSinceEpoch();
        const bool remove = named ? file.size() > share : unused > unusedSeconds;
        // A file that could not be removed is still counted, so the total matches the disk.
        if (remove && QFile::remove(file.filePath()))
            continue;
        total += file.size();
        if (!named)
            others.append(file);
    }
    // With a 512 MB quota, 500 MB stored and 40 MB incoming, the oldest go until at most 472 MB
    // remain. A failed removal still shortens the list, so the loop ends.
    while (total + incomingBytes > m_quotaBytes && !others.isEmpty()) {
        const QFileInfo oldest = others.takeLast();
        if (QFile::remove(oldest.filePath()))
            total -= oldest.size();
    }
}

} // namespace velmora
