#include "services/full_guide_service.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/failure.h"
#include "core/settings.h"
#include "services/off_thread.h"

#include <QPointer>
#include <QSet>

#include <vector>

namespace velmora {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

QString guideSummary(const FullGuide &guide)
{
    return QStringLiteral("%1 programas de %2 canais").arg(guide.programmeCount()).arg(guide.channelCount());
}

// The first sources that are not repeats, at most maxSources of them. The others are counted in
// the log, never named: an address may hold the account's credentials.
QList<QUrl> firstSources(const QList<QUrl> &sources)
{
    QList<QUrl> first;
    QSet<QUrl> seen;
    for (const QUrl &source : sources) {
        if (!seen.contains(source)) {
            seen.insert(source);
            if (first.size() < FullGuideService::maxSources)
                first.append(source);
        }
    }
    if (seen.size() > first.size())
        logLine(QStringLiteral("⚠️ Guia completo: %1 de %2 fontes ignoradas (no máximo %3 por provedor)")
                    .arg(seen.size() - first.size())
                    .arg(seen.size())
                    .arg(FullGuideService::maxSources));
    return first;
}

} // namespace

std::chrono::seconds FullGuideSettings::configuredMaxAge()
{
    return std::chrono::hours(Settings().guideRefreshHours());
}

FullGuideService::FullGuideService(FullGuideSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_cache(m_settings.cacheFolder, m_settings.cacheQuotaBytes)
{
}

void FullGuideService::clear()
{
    ++m_generation;
    m_sources.clear();
    m_guides.clear();
    Q_EMIT changed();
}

void FullGuideService::useCacheFolder(const QString &folder)
{
    m_settings.cacheFolder = folder;
    m_cache = GuideCache(folder, m_settings.cacheQuotaBytes);
}

QCoro::Task<void> FullGuideService::load(QList<QUrl> sources, int archiveDays)
{
    clear();
    m_sources = firstSources(sources);
    m_guides.resize(m_sources.size());
    m_limits = m_settings.limits;
    m_limits.maxStoredBytes = std::uint64_t(m_cache.shareOf(m_sources.size()) - GuideCache::fileHeaderRoom);
    const std::int64_t now = Clock::nowMs() / 1000;
    const std::int64_t keepEndedAfter = now - std::int64_t(archiveDays) * secondsPerDay;
    const quint64 generation = m_generation;
    const QPointer<FullGuideService> self(this);
    // The folder is brought within its quota for these sources before anything is read from it.
    const auto trim = [cache = m_cache, sources = m_sources, now] {
        cache.trim(sources, now);
        return true;
    };
    co_await runOffThread(trim);
    if (!self || m_generation != generation)
        co_return;
    // Side by side; each guide takes its source's place, so find() still asks them in order.
    const QList<QUrl> current = m_sources;
    std::vector<QCoro::Task<void>> loads;
    for (const QUrl &source : current)
        loads.push_back(loadSource(source, keepEndedAfter, generation));
    for (QCoro::Task<void> &each : loads)
        co_await each;
}

// The stored guide first, then a fetch when there is none or it is too old. Nothing of this reaches
// the log with the source's address: it may hold the account's credentials.
QCoro::Task<void> FullGuideService::loadSource(QUrl source, std::int64_t keepEndedAfter, quint64 generation)
{
    const QPointer<FullGuideService> self(this);
    const GuideCache cache = m_cache;
    const auto current = [&] { return self && self->m_generation == generation; };
    try {
        // The work is named before it is awaited: GCC 12 destroys a lambda with captures twice when
        // it is a temporary inside a co_await expression.
        const auto read = [cache, source] { return cache.load(source); };
        auto stored = co_await runOffThread(read);
        if (!current())
            co_return;
        const std::int64_t now = Clock::nowMs() / 1000;
        if (stored) {
            publish(source, stored->guide);
            logLine(QStringLiteral("📺 Guia completo do cache: %1").arg(guideSummary(*stored->guide)));
            if (now - stored->savedAt < m_settings.maxAge.count())
                co_return;
        }
        const FetchedGuide fetched = co_await fetchFullGuide(source, keepEndedAfter, stored, m_limits);
        if (!current())
            co_return;
        if (!fetched.changed) {
            logLine(QStringLiteral("📺 Guia completo sem mudanças"));
            const auto confirm = [cache, source, at = fetched.entry.savedAt] {
                cache.markConfirmed(source, at);
                return true;
            };
            co_await runOffThread(confirm);
            co_return;
        }
        publish(source, fetched.entry.guide);
        logLine(QStringLiteral("📺 Guia completo carregado: %1 (%2 ilegíveis)")
                    .arg(guideSummary(*fetched.entry.guide))
                    .arg(fetched.skipped));
        // The same guide read from its file then takes the place of the one built in memory.
        const auto save = [cache, source, entry = fetched.entry, sources = m_sources, now] {
            return cache.save(source, entry, sources, now);
        };
        const std::shared_ptr<const FullGuide> saved = co_await runOffThread(save);
        if (current())
            publish(source, saved);
    } catch (const std::exception &error) {
        if (current())
            logLine(QStringLiteral("❌ Erro no guia completo: %1").arg(failureText(error)));
    }
}

void FullGuideService::publish(const QUrl &source, std::shared_ptr<const FullGuide> guide)
{
    const qsizetype index = m_sources.indexOf(source);
    if (index < 0)
        return;
    m_guides[index] = std::move(guide);
    Q_EMIT changed();
}

FullGuideService::Found FullGuideService::find(const QString &guideId, const QString &name) const
{
    const std::string id = guideId.toStdString();
    const std::string channelName = name.toStdString();
    for (const auto &guide : m_guides) {
        if (!guide)
            continue;
        const qsizetype channel = guide->findChannel(id, channelName);
        if (channel >= 0)
            return {guide, channel};
    }
    return {};
}

bool FullGuideService::isEmpty() const
{
    return std::none_of(m_guides.begin(), m_guides.end(), [](const auto &guide) { return guide && !guide->isEmpty(); });
}

} // namespace velmora
