/*
 * Answers for live channels, movies, series, categories, stream addresses and guides out of one
 * playlist, which is loaded on first need and kept in m_playlist. The getters that need it first
 * await _parseM3UIfNeeded, which lets one download run at a time; fetchBody brings the bytes from
 * the network or a local copy, and the parse runs off the calling thread. The item lists are then
 * built off that thread too. The stream address methods are synchronous and load nothing, so they
 * find entries only after a getter has loaded the playlist.
 */
#include "services/m3u_service.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "models/json_text.h"
#include "services/http_client.h"
#include "services/local_playlist.h"
#include "services/m3u_entry_rules.h"
#include "services/m3u_series_episodes.h"
#include "services/off_thread.h"

#include <QSet>

namespace velmora {

namespace {

const QByteArray playlistAgent = "IPTV App";

// Category ids are not stored with the groups: they are derived from the title again and compared.
// Titles that derive the same id therefore count as one category.
bool inCategory(const std::optional<QString> &group, const QString &categoryId)
{
    return group && m3uDerivedId(*group) == categoryId;
}

// Whether an entry's group has the category id, worked out once per group: the entries of a group
// share one stored title.
class CategoryFilter
{
public:
    // Both arguments are kept as references, so they must outlive the filter; a temporary category
    // id would dangle.
    CategoryFilter(const ChannelList &channels, const std::optional<QString> &categoryId)
        : m_channels(channels), m_categoryId(categoryId)
    {
    }

    // Without a category everything is admitted, entries without a group included; with one, an
    // entry without a group never is.
    [[nodiscard]] bool admits(TextRef group)
    {
        if (!m_categoryId)
            return true;
        if (group.isAbsent())
            return false;
        // The offset can stand for the title because the parser points all entries of a group at
        // one stored text. A second copy of a title would only cost another derivation, not change
        // the answer.
        const auto known = m_groups.constFind(group.offset);
        if (known != m_groups.cend())
            return *known;
        const bool in = inCategory(utf8Text(m_channels.view(group)), *m_categoryId);
        m_groups.insert(group.offset, in);
        return in;
    }

private:
    const ChannelList &m_channels;
    const std::optional<QString> &m_categoryId;
    QHash<std::uint32_t, bool> m_groups;  // by where the title is stored
};

// With a category the entries come group by group, so when several titles share the id the result
// is not in playlist order. An id that no group derives gives an empty list.
ChannelList liveStreamsOf(const M3UPlaylist &playlist, const std::optional<QString> &categoryId)
{
    std::vector<qsizetype> entries;
    if (categoryId) {
        // A group chosen in the live tab lists all its entries, whatever their type.
        for (const M3UGroup &group : playlist.groups) {
            if (inCategory(group.title, *categoryId))
                entries.insert(entries.end(), group.entries.begin(), group.entries.end());
        }
        return playlist.channels.select(entries);
    }
    for (qsizetype index = 0; index < playlist.channels.size(); ++index) {
        if (playlist.channels.view(playlist.channels.record(index).streamType) == "live")
            entries.push_back(index);
    }
    return playlist.channels.select(entries);
}

// The movies are the entries read as movies, over the playlist's own texts: 180,000 of them cost
// records, not strings.
VodList moviesOf(const ChannelList &channels, const std::optional<QString> &categoryId)
{
    auto movies = std::make_shared<MappedVector<VodItem::Record>>();
    CategoryFilter filter(channels, categoryId);
    for (qsizetype index = 0; index < channels.size(); ++index) {
        const Channel::Record &entry = channels.record(index);
        const bool movie = channels.view(entry.streamType) == "movie" || m3uIdLooksLikeMovie(channels.view(entry.id));
        if (movie && filter.admits(entry.group))
            movies->push_back(VodItem::fromM3UEntry(entry, channels.view(entry.name)));
    }
    // The records hold offsets into the playlist's texts, so the movie list has to be made over
    // those same texts.
    return channels.sharingTexts<VodItem>(std::move(movies));
}

// Only the entries of a series build texts, and only its first entry a whole item.
SeriesList seriesOf(const ChannelList &channels, const std::optional<QString> &categoryId)
{
    SeriesList::Builder series;
    QSet<QString> seen;
    CategoryFilter filter(channels, categoryId);
    for (qsizetype index = 0; index < channels.size(); ++index) {
        const Channel::Record &entry = channels.record(index);
        if (channels.view(entry.streamType) != "series" && !m3uIdLooksLikeSeries(channels.view(entry.id)))
            continue;
        const QString name = m3uSeriesName(utf8Text(channels.view(entry.name)));
        if (seen.contains(name))
            continue;
        // The name is marked as seen before the category is asked, so the group of a series' first
        // entry alone decides where it is listed. If "Show S01E01" is in group A and "Show S01E02"
        // in group B, the series appears under A and not under B.
        seen.insert(name);
        if (filter.admits(entry.group))
            series.append(SeriesItem::fromM3UChannel(channels.at(index), name));
    }
    return std::move(series).finish();
}

} // namespace

M3UService::M3UService(QString playlistUrl, M3ULimits limits, ProviderOptions options)
    : m_playlistUrl(std::move(playlistUrl)), m_limits(limits), m_options(std::move(options))
{
    logLine(QStringLiteral("🔧 M3UService criado: ") + m_playlistUrl);
}

// The storage key must not be empty: a filled key is what makes fetchBody and testConnection read
// the copy instead of the network. The text given as the playlist's URL only serves the log then.
std::unique_ptr<M3UService> M3UService::ofLocalCopy(QString storageKey, ProviderOptions options)
{
    auto service = std::make_unique<M3UService>(QStringLiteral("arquivo local"), M3ULimits{}, std::move(options));
    service->m_localCopyKey = std::move(storageKey);
    return service;
}

// Gives nullopt for any status but 200 and lets exceptions through; download and testConnection
// catch them. The limit applies to the network request only, not to reading a local copy.
QCoro::Task<std::optional<QByteArray>> M3UService::fetchBody(std::chrono::milliseconds limit)
{
    if (!m_localCopyKey.isEmpty()) {
        // The work refers to this copy in the coroutine's frame, not to the member, so it does not
        // depend on the service while it runs.
        const QString key = m_localCopyKey;
        co_return co_await runOffThread([&key] { return std::optional(LocalPlaylist::readCopy(key)); });
    }
    const HttpResponse response = co_await HttpClient::get(QUrl(m_playlistUrl), m_limits.transfer.within(limit),
                                                           m_options.headers(playlistAgent));
    if (response.status != 200)
        co_return std::nullopt;
    co_return response.utf8();
}

// The first caller closes m_download and loads; callers arriving meanwhile wait for it to open and
// return without trying themselves, even if the load failed. Having entries is the only sign of a
// finished load, so after a failure or an empty playlist the next call downloads again.
QCoro::Task<void> M3UService::_parseM3UIfNeeded()
{
    if (!m_playlist.channels.isEmpty())
        co_return;
    if (m_download.isClosed()) {
        co_await m_download.wait();
        co_return;
    }
    m_download.close();
    // Nothing may be thrown out of download, since open would be skipped and the waiting callers
    // would stay suspended. That is why it catches and logs failures itself.
    co_await download();
    m_download.open();
}

// On failure m_playlist stays empty, so the getters answer with empty lists rather than an error.
QCoro::Task<void> M3UService::download()
{
    try {
        const std::optional<QByteArray> fetched = co_await fetchBody(m_limits.download);
        if (!fetched)
            co_return;
        // The parser gets a view of these bytes, not a copy; fetched stays in the coroutine's
        // frame until the parse is done.
        const QByteArray &body = *fetched;
        m_playlist = co_await runOffThread([&body] { return parseM3UContent({body.constData(), size_t(body.size())}); });
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro parse M3U: ") + failureText(error));
    }
}

// Picks groups by their title, not by the types of their entries; no words at all means every
// group. The words must be lower case, as they are sought inside the lower-cased title: "Filmes
// 4K" is found by "filme".
QList<Category> M3UService::categoriesWhere(const QString &type, std::initializer_list<QStringView> words) const
{
    QList<Category> categories;
    for (const M3UGroup &group : m_playlist.groups) {
        const QString lower = group.title.toLower();
        const bool listed = words.size() == 0
            || std::any_of(words.begin(), words.end(), [&lower](QStringView word) { return lower.contains(word); });
        if (listed)
            categories.append(Category{m3uDerivedId(group.title), group.title, type});
    }
    return categories;
}

// Lists every group, those of movies and series too, in keeping with liveStreamsOf, which shows a
// chosen group whole.
QCoro::Task<QList<Category>> M3UService::getLiveCategories()
{
    co_await _parseM3UIfNeeded();
    QList<Category> categories = categoriesWhere(QStringLiteral("live"), {});
    logLine(QStringLiteral("📺 %1 categorias M3U encontradas").arg(categories.size()));
    co_return categories;
}

QCoro::Task<QList<Category>> M3UService::getMovieCategories()
{
    co_await _parseM3UIfNeeded();
    co_return categoriesWhere(QStringLiteral("movie"), {u"movie", u"filme"});
}

QCoro::Task<QList<Category>> M3UService::getSeriesCategories()
{
    co_await _parseM3UIfNeeded();
    co_return categoriesWhere(QStringLiteral("series"), {u"series", u"serie"});
}

// The item lists are built on the thread pool (for a playlist of 200,000 entries each takes a good
// part of a second) from a shared copy of the entries held by the coroutine, so the service may go
// meanwhile. The work captures only references: GCC 12 destroys a temporary with owning captures
// twice when it sits in a co_await expression.
QCoro::Task<ChannelList> M3UService::getLiveStreams(std::optional<QString> categoryId)
{
    co_await _parseM3UIfNeeded();
    const M3UPlaylist playlist = m_playlist;
    co_return co_await runOffThread([&playlist, &categoryId] { return liveStreamsOf(playlist, categoryId); });
}

QCoro::Task<VodList> M3UService::getMovies(std::optional<QString> categoryId)
{
    co_await _parseM3UIfNeeded();
    const ChannelList channels = m_playlist.channels;
    co_return co_await runOffThread([&channels, &categoryId] { return moviesOf(channels, categoryId); });
}

QCoro::Task<SeriesList> M3UService::getSeries(std::optional<QString> categoryId)
{
    co_await _parseM3UIfNeeded();
    const ChannelList channels = m_playlist.channels;
    co_return co_await runOffThread([&channels, &categoryId] { return seriesOf(channels, categoryId); });
}

QCoro::Task<QList<Episode>> M3UService::getSeriesEpisodes(QString seriesId)
{
    co_await _parseM3UIfNeeded();
    const ChannelList channels = m_playlist.channels;
    co_return co_await runOffThread([&channels, &seriesId] { return m3uSeriesEpisodes(channels, seriesId); });
}

// No programmes are looked up per channel here; the guides are handed out as addresses by
// getGuideSources.
QCoro::Task<QList<EpgProgram>> M3UService::getEpgForChannel(QString)
{
    co_return {};
}

// Tries the id first, then the names found before, then a scan by name, so callers may pass an
// entry's name in place of its id. The empty text means nothing was found.
QString M3UService::generateLiveStreamUrl(const QString &streamId)
{
    const QString known = m_playlist.urlOf(streamId);
    if (!known.isEmpty())
        return known;
    // Remembered addresses stay valid because a playlist with entries is not loaded again.
    if (const auto found = m_urlsByName.constFind(streamId); found != m_urlsByName.cend())
        return *found;
    // Only the names are read on this scan, not whole entries: a playlist has 200,000 of them.
    const ChannelList &channels = m_playlist.channels;
    for (qsizetype index = 0; index < channels.size(); ++index) {
        const Channel::Record &entry = channels.record(index);
        if (utf8Text(channels.view(entry.name)) != streamId)
            continue;
        const QString url = utf8Text(channels.view(entry.url));
        // The first entry with the name decides, even when its URL is empty. An empty URL is not
        // remembered, so asking again repeats the scan.
        if (!url.isEmpty())
            m_urlsByName.insert(streamId, url);
        return url;
    }
    return QString();
}

QString M3UService::generateMovieStreamUrl(const QString &streamId)
{
    return generateLiveStreamUrl(streamId);
}

// An episode carries the id of its playlist entry (m3uSeriesEpisodes), so the same lookup finds
// it.
QString M3UService::generateSeriesStreamUrl(const QString &episodeId)
{
    return generateLiveStreamUrl(episodeId);
}

// The addresses stand in the playlist itself, so it has to be loaded first; after a failed load
// the options start from an empty list.
QCoro::Task<QList<QUrl>> M3UService::getGuideSources()
{
    co_await _parseM3UIfNeeded();
    QList<QUrl> sources;
    for (const QString &address : m_playlist.guideAddresses)
        sources.append(QUrl(address));
    co_return m_options.withExtraGuides(std::move(sources));
}

QString M3UService::generateCatchupUrl(const Channel &channel, const CatchupWindow &window)
{
    // A window the channel's archive does not hold gives an empty address.
    if (!archiveHolds(channel.archiveDays, window))
        return {};
    return m3uCatchupUrl(channel.url, channel.catchupMode.value_or(QStringLiteral("default")),
                         channel.catchupSource.value_or(QString()), window);
}

// Leaves m_playlist and m_download alone: the body received here is dropped, and the first getter
// still loads the playlist. The request is made directly rather than through fetchBody so that the
// status can be logged. Exceptions count as no connection.
QCoro::Task<bool> M3UService::testConnection()
{
    logLine(QStringLiteral("🔗 Testando conexão M3U: ") + m_playlistUrl);
    try {
        if (!m_localCopyKey.isEmpty())
            co_return (co_await fetchBody(m_limits.connection)).has_value();
        const HttpResponse response = co_await HttpClient::get(
            QUrl(m_playlistUrl), m_limits.transfer.within(m_limits.connection), m_options.headers(playlistAgent));
        const bool ok = response.status == 200;
        logLine(QStringLiteral("📡 Status conexão M3U: %1 - %2").arg(response.status).arg(ok ? u"✅" : u"❌"));
        co_return ok;
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro teste conexão M3U: ") + failureText(error));
        co_return false;
    }
}

} // namespace velmora
