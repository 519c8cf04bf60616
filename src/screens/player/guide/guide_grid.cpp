#include "screens/player/guide/guide_grid.h"

#include "core/clock.h"
#include "services/catchup_address.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr qint64 halfHour = 1800;
// Without any archive the grid still shows the last two hours; ahead it shows what the guides
// hold, at least a few hours and at most two weeks.
constexpr qint64 pastWithoutArchive = 2 * 3600;
constexpr qint64 leastAhead = 6 * 3600;
constexpr qint64 mostAhead = 14 * 86400;

qint64 halfHourBefore(qint64 seconds)
{
    return seconds - seconds % halfHour;
}

} // namespace

GuideGrid::GuideGrid(const FullGuideLink &guide, ChannelSource channels, ShortGuideRows::Source shortGuide,
                     QObject *parent)
    : QAbstractListModel(parent), m_guide(guide), m_channelSource(std::move(channels)),
      m_shortGuides(std::move(shortGuide))
{
    m_clock.setInterval(std::chrono::seconds(30));
    m_clock.callOnTimeout(this, [this] {
        Q_EMIT nowChanged();
        ++m_revision;
        Q_EMIT revisionChanged();
    });
    connect(&guide, &FullGuideLink::changed, this, [this] {
        if (m_open)
            reload();
    });
}

qint64 GuideGrid::now() const
{
    return Clock::nowMs() / 1000;
}

int GuideGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant GuideGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_channels.size())
        return {};
    const Channel channel = m_channels[index.row()];
    switch (role) {
    case ChannelIdRole:
        return channel.id;
    case NameRole:
        return channel.name;
    case LogoRole:
        return channel.logo.value_or(QString());
    case NumberRole:
        return index.row() + 1;
    case HasGuideRole:
        return !programmesOf(index.row()).empty();
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideGrid::roleNames() const
{
    return {{ChannelIdRole, "channelId"}, {NameRole, "name"}, {LogoRole, "logo"}, {NumberRole, "number"},
            {HasGuideRole, "hasGuide"}};
}

QString GuideGrid::idOf(int row) const
{
    const std::string_view id = m_channels.view(m_channels.record(row).id);
    return QString::fromUtf8(id.data(), qsizetype(id.size()));
}

FullGuideService::Found GuideGrid::guideOf(int row) const
{
    const QString id = idOf(row);
    return m_guide.has(id) ? m_guide.channelGuide(id) : m_shortGuides.find(id);
}

void GuideGrid::readShortGuides()
{
    QStringList lacking;
    for (qsizetype row = 0; row < m_channels.size(); ++row) {
        if (!m_guide.has(idOf(int(row))))
            lacking.append(idOf(int(row)));
    }
    m_shortGuides.rebuild(lacking);
}

void GuideGrid::followShortGuides()
{
    if (!m_open || m_channels.isEmpty())
        return;
    readShortGuides();
    Q_EMIT dataChanged(index(0), index(int(m_channels.size()) - 1), {HasGuideRole});
    ++m_revision;
    Q_EMIT revisionChanged();
    // A selection on a row that had no programme takes the one its guide now has.
    if (m_start < 0)
        selectAt(m_row, m_cursor);
}

std::span<const FullGuide::Programme> GuideGrid::programmesOf(int row) const
{
    if (row < 0 || row >= m_channels.size())
        return {};
    const FullGuideService::Found found = guideOf(row);
    return found ? found.guide->programmesOf(found.channel) : std::span<const FullGuide::Programme>();
}

const FullGuide::Programme *GuideGrid::selectedProgramme() const
{
    const auto row = programmesOf(m_row);
    const auto found = std::find_if(row.begin(), row.end(), [this](const auto &p) { return p.start == m_start; });
    return found == row.end() ? nullptr : &*found;
}

bool GuideGrid::canCatchUp(int row, const FullGuide::Programme &programme) const
{
    const CatchupWindow window{QDateTime::fromSecsSinceEpoch(programme.start), QDateTime::fromSecsSinceEpoch(programme.stop),
                               QDateTime::fromSecsSinceEpoch(now())};
    return archiveHolds(m_channels.record(row).archiveDays, window);
}

GuideBlock GuideGrid::blockOf(int row, const FullGuide &guide, const FullGuide::Programme &programme) const
{
    const qint64 at = now();
    GuideBlock block;
    block.start = programme.start;
    block.stop = programme.stop;
    const std::string_view title = guide.title(programme);
    block.title = QString::fromUtf8(title.data(), qsizetype(title.size()));
    block.state = programme.stop <= at ? GuideBlock::State::Past
        : programme.start <= at        ? GuideBlock::State::Now
                                       : GuideBlock::State::Future;
    block.catchup = block.state == GuideBlock::State::Past && canCatchUp(row, programme);
    return block;
}

QList<GuideBlock> GuideGrid::blocks(int row, qint64 from, qint64 to) const
{
    if (row < 0 || row >= m_channels.size())
        return {};
    const FullGuideService::Found found = guideOf(row);
    if (!found)
        return {};
    const auto all = found.guide->programmesOf(found.channel);
    auto at = std::partition_point(all.begin(), all.end(), [from](const auto &p) { return qint64(p.stop) <= from; });
    QList<GuideBlock> shown;
    for (; at != all.end() && qint64(at->start) < to; ++at)
        shown.append(blockOf(row, *found.guide, *at));
    return shown;
}

QVariantMap GuideGrid::selected() const
{
    if (m_row < 0 || m_row >= m_channels.size())
        return {};
    const Channel channel = m_channels[m_row];
    const FullGuide::Programme *programme = selectedProgramme();
    if (!programme)
        return {{QStringLiteral("channelName"), channel.name}, {QStringLiteral("state"), QStringLiteral("noGuide")}};
    const FullGuideService::Found found = guideOf(m_row);
    const GuideBlock block = blockOf(m_row, *found.guide, *programme);
    const GuideProgramme texts = found.guide->programme(*programme);
    QVariantMap shown{{QStringLiteral("start"), block.start},
                      {QStringLiteral("stop"), block.stop},
                      {QStringLiteral("title"), block.title},
                      {QStringLiteral("startText"), block.startText()},
                      {QStringLiteral("timeRange"), block.timeRange()},
                      {QStringLiteral("state"), block.stateName()},
                      {QStringLiteral("catchup"), block.catchup}};
    shown.insert(QStringLiteral("channelName"), channel.name);
    shown.insert(QStringLiteral("subTitle"), texts.subTitle);
    shown.insert(QStringLiteral("description"), texts.description);
    shown.insert(QStringLiteral("category"), texts.category);
    shown.insert(QStringLiteral("episode"), texts.episode);
    shown.insert(QStringLiteral("day"), QDateTime::fromSecsSinceEpoch(programme->start).toString(QStringLiteral("dd/MM")));
    return shown;
}

void GuideGrid::reload()
{
    beginResetModel();
    m_channels = m_channelSource();
    readShortGuides();
    endResetModel();
    const qint64 at = now();
    int archiveDays = 0;
    qint64 lastStop = at;
    for (qsizetype row = 0; row < m_channels.size(); ++row) {
        archiveDays = std::max<int>(archiveDays, m_channels.record(row).archiveDays);
        if (const auto programmes = programmesOf(int(row)); !programmes.empty())
            lastStop = std::max<qint64>(lastStop, programmes.back().stop);
    }
    m_timelineStart = halfHourBefore(at - std::max<qint64>(pastWithoutArchive, qint64(archiveDays) * 86400));
    m_timelineEnd = std::clamp(lastStop, at + leastAhead, at + mostAhead);
    Q_EMIT timelineChanged();
    ++m_revision;
    Q_EMIT revisionChanged();
}

void GuideGrid::open(const QString &playingChannelId)
{
    reload();
    int row = 0;
    for (qsizetype i = 0; i < m_channels.size(); ++i) {
        if (idOf(int(i)) == playingChannelId) {
            row = int(i);
            break;
        }
    }
    m_cursor = now();
    selectAt(m_channels.isEmpty() ? -1 : row, m_cursor);
    m_open = true;
    m_clock.start();
    Q_EMIT openChanged();
}

void GuideGrid::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_clock.stop();
    Q_EMIT openChanged();
}

void GuideGrid::setSelection(int row, qint64 start)
{
    m_row = row;
    m_start = start;
    Q_EMIT selectionChanged();
}

void GuideGrid::selectAt(int row, qint64 at)
{
    const auto all = programmesOf(row);
    if (all.empty()) {
        setSelection(row, -1);
        return;
    }
    // The programme running at that time, else the next one, else the last.
    auto found = std::partition_point(all.begin(), all.end(), [at](const auto &p) { return qint64(p.stop) <= at; });
    if (found == all.end())
        found = all.end() - 1;
    setSelection(row, found->start);
}

void GuideGrid::moveInRow(int step)
{
    const auto all = programmesOf(m_row);
    if (all.empty())
        return;
    const auto current = std::partition_point(all.begin(), all.end(), [this](const auto &p) { return qint64(p.start) < m_start; });
    const qsizetype index = std::clamp<qsizetype>((current - all.begin()) + step, 0, qsizetype(all.size()) - 1);
    m_cursor = all[size_t(index)].start;
    setSelection(m_row, m_cursor);
}

void GuideGrid::moveRows(int rows)
{
    if (m_channels.isEmpty())
        return;
    selectAt(std::clamp(m_row + rows, 0, int(m_channels.size()) - 1), std::max(m_cursor, m_start));
}

void GuideGrid::jumpToNow()
{
    m_cursor = now();
    selectAt(m_row, m_cursor);
}

void GuideGrid::select(int row, qint64 start)
{
    m_cursor = start;
    selectAt(row, start);
}

void GuideGrid::activate()
{
    if (m_row < 0 || m_row >= m_channels.size())
        return;
    const Channel channel = m_channels[m_row];
    const FullGuide::Programme *programme = selectedProgramme();
    const qint64 at = now();
    if (!programme || (programme->start <= at && at < programme->stop)) {
        close();
        Q_EMIT playChannelRequested(channel);
    } else if (programme->stop <= at && canCatchUp(m_row, *programme)) {
        close();
        Q_EMIT catchupRequested(channel, programme->start, programme->stop, selected().value(QStringLiteral("title")).toString());
    } else {
        Q_EMIT detailsRequested(selected());
    }
}

} // namespace velmora
