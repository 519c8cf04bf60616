#include "screens/player/guide/full_guide_link.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "services/i_playlist_service.h"

#include <QPointer>

#include <algorithm>

namespace velmora {

namespace {

std::optional<QString> presentText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

EpgProgram shortForm(const GuideProgramme &programme, const QString &channelId)
{
    EpgProgram program;
    program.title = programme.title;
    program.description = presentText(programme.description);
    program.start = QDateTime::fromSecsSinceEpoch(programme.start);
    program.end = QDateTime::fromSecsSinceEpoch(programme.stop);
    program.category = presentText(programme.category);
    program.channelId = channelId;
    return program;
}

} // namespace

FullGuideLink::FullGuideLink(EpgGuideHost &host, FullGuideSettings settings, QObject *parent)
    : QObject(parent), m_host(host), m_service(std::move(settings))
{
    connect(&m_service, &FullGuideService::changed, this, [this] {
        matchChannels();
        Q_EMIT changed();
    });
}

QCoro::Task<void> FullGuideLink::load()
{
    const std::shared_ptr<IPlaylistService> service = m_host.playlistService();
    if (!service)
        co_return;
    const QPointer<FullGuideLink> self(this);
    const QList<QUrl> sources = co_await service->getGuideSources();
    if (!self || !m_host.isMounted() || sources.isEmpty())
        co_return;
    int archiveDays = 0;
    const ChannelList channels = m_host.liveChannels();
    for (qsizetype i = 0; i < channels.size(); ++i)
        archiveDays = std::max<int>(archiveDays, channels.record(i).archiveDays);
    logLine(QStringLiteral("📺 Carregando guia completo (%1 fontes)").arg(sources.size()));
    m_service.useCacheFolder(GuideCache::folderOf(m_host.providerStorageKey()));
    co_await m_service.load(sources, archiveDays);
}

void FullGuideLink::matchChannels()
{
    m_channels.clear();
    if (m_service.isEmpty())
        return;
    for (const Channel channel : m_host.liveChannels()) {
        if (const FullGuideService::Found found = m_service.find(channel.guideId.value_or(QString()), channel.name))
            m_channels.insert(channel.id, found);
    }
}

bool FullGuideLink::has(const QString &channelId) const
{
    const auto found = m_channels.constFind(channelId);
    return found != m_channels.cend() && !found->guide->programmesOf(found->channel).empty();
}

QList<EpgProgram> FullGuideLink::programmes(const QString &channelId, qsizetype limit) const
{
    const FullGuideService::Found found = m_channels.value(channelId);
    if (!found)
        return {};
    const auto all = found.guide->programmesOf(found.channel);
    const auto now = std::uint32_t(std::clamp<qint64>(Clock::nowMs() / 1000, 0, UINT32_MAX));
    // The first that has not ended: the one on air, or the next to come.
    auto from = std::partition_point(all.begin(), all.end(), [now](const FullGuide::Programme &p) { return p.stop <= now; });
    QList<EpgProgram> programs;
    for (; from != all.end() && programs.size() < limit; ++from)
        programs.append(shortForm(found.guide->programme(*from), channelId));
    return programs;
}

} // namespace velmora
