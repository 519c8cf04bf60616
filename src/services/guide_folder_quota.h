#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace velmora {

// Keeps the guides folder within a quota. Each source of the provider in use may store a guide of
// an equal share of it, and a stored guide larger than that goes. The stored guides no current
// source names (another provider's, those of an address that changes per start, those of an older
// naming) go oldest first once the folder would pass the quota, and in any case once unused for a
// month. Files other than stored guides are neither counted nor removed. The work is blocking file
// work: callers run it off the UI thread.
class GuideFolderQuota
{
public:
    static constexpr qint64 minimumBytes = qint64(16) << 20;

    // A quota below minimumBytes is taken as minimumBytes.
    GuideFolderQuota(QString folder, qint64 quotaBytes);

    // The quota from the settings ("guides/cacheMegabytes"), 512 MB unless set.
    [[nodiscard]] static qint64 configuredBytes();

    // What each of this many sources may store.
    [[nodiscard]] qint64 shareOf(qsizetype sources) const;

    // Removes the stored guides of current (file names) larger than their share, and of the others
    // those a month old, then the oldest (by the time they were written or confirmed) until the
    // folder and incomingBytes more fit the quota.
    void trim(const QSet<QString> &current, qint64 incomingBytes, std::int64_t now) const;

private:
    QString m_folder;
    qint64 m_quotaBytes;
};

} // namespace velmora
