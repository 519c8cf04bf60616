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
    std::chrono::seconds maxAge{std::chrono::hours(12)};
    QString cacheFolder = GuideCache::defaultFolder();
    GuideLimits limits;
};

// The full guides of the provider in use, one per source: shown from the disk cache at once, fetched
// when missing and refreshed in the background once older than maxAge, with a conditional request.
class FullGuideService : public QObject
{
    Q_OBJECT

public:
    // One channel of one of the guides.
    struct Found
    {
        std::shared_ptr<const FullGuide> guide;
        qsizetype channel{-1};

        [[nodiscard]] explicit operator bool() const { return guide && channel >= 0; }
    };

    explicit FullGuideService(FullGuideSettings settings = {}, QObject *parent = nullptr);

    // Takes the guides of these sources, forgetting those of others. Programmes that ended more than
    // archiveDays ago are dropped. Returns once every source was read or failed; a later call
    // makes the answers of this one count no more.
    QCoro::Task<void> load(QList<QUrl> sources, int archiveDays);
    void clear();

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
    QList<QUrl> m_sources;
    QList<std::shared_ptr<const FullGuide>> m_guides;  // by source, null until read
    quint64 m_generation{0};
};

} // namespace velmora
