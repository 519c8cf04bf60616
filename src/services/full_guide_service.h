#pragma once

#include "services/full_guide_fetch.h"
#include "services/guide_cache.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

namespace velmora {

struct FullGuideSettings
{
    // The refresh interval from the settings ("guides/refreshHours"), 12 hours unless set.
    [[nodiscard]] static std::chrono::seconds configuredMaxAge();

    std::chrono::seconds maxAge = configuredMaxAge();
    QString cacheFolder = GuideCache::defaultFolder();
    qint64 cacheQuotaBytes = GuideFolderQuota::configuredBytes();
    GuideLimits limits;
};

// The full guides of the provider in use, one per source: shown from the disk cache at once, fetched
// when missing and refreshed in the background once older than maxAge, with a conditional request.
// A provider may name any number of sources, and each may take up to its share of the cache's quota,
// so only the first few are read.
class FullGuideService : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxSources = 5;

    // One channel of one of the guides.
    struct Found
    {
        std::shared_ptr<const FullGuide> guide;
        qsizetype channel{-1};

        [[nodiscard]] explicit operator bool() const { return guide && channel >= 0; }
    };

    explicit FullGuideService(FullGuideSettings settings = {}, QObject *parent = nullptr);

    // Takes the guides of the first maxSources of these sources (repeats left out), forgetting those
    // of others. The sources are read side by side, so a slow one holds up no other. Programmes that
    // ended more than archiveDays ago are dropped. Returns once every source was read or failed; a
    // later call makes the answers of this one count no more.
    QCoro::Task<void> load(QList<QUrl> sources, int archiveDays);
    void clear();
    // Keeps the guides in this folder from the next load on.
    void useCacheFolder(const QString &folder);

    // The channel with this guide id, else with this name, in the first guide that has it.
    [[nodiscard]] Found find(const QString &guideId, const QString &name) const;
    [[nodiscard]] bool isEmpty() const;

Q_SIGNALS:
    // A guide arrived or was replaced.
    void changed();

private:
    QCoro::Task<void> loadSource(QUrl source, std::int64_t keepEndedAfter, quint64 generation);
    void publish(const QUrl &source, std::shared_ptr<const FullGuide> guide);

    FullGuideSettings m_settings;
    GuideCache m_cache;
    GuideLimits m_limits;  // of the sources of the last load: the stored guide within its share
    QList<QUrl> m_sources;
    QList<std::shared_ptr<const FullGuide>> m_guides;  // by source, null until read
    quint64 m_generation{0};
};

} // namespace velmora
