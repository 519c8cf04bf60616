/*
 * Turns playlist operations into HTTP requests to the provider and their answers into records.
 * apiUrl puts the login into the address, HttpClient fetches it, and the body goes to a reader:
 * lists through fetchList on the list decoding thread, episodes and short guides through readers
 * of their own. A failed request gives an empty result and a console line, or plain false from
 * testConnection. Stream, guide and archive addresses are only built here, not requested.
 * testConnection also learns the server's time zone, which generateCatchupUrl uses; until then
 * archive addresses are given in the local zone.
 */
#include "services/xtream_service.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "models/json_depth.h"
#include "services/http_client.h"
#include "services/off_thread.h"
#include "services/xtream_account_answer.h"
#include "services/xtream_decode.h"
#include "services/xtream_login_answer.h"

namespace velmora {

namespace {

QString encoded(const QString &component)
{
    // Percent-encoding leaves pure ASCII, so fromLatin1 loses nothing: "a&b/c" becomes
    // "a%26b%2Fc", and other letters become the escapes of their UTF-8 bytes.
    return QString::fromLatin1(QUrl::toPercentEncoding(component));
}

// The bytes with simdjson's padding room after them, so the decoder reads them in place. Growing
// an unshared buffer is a realloc, which for a big body remaps pages instead of copying them.
simdjson::padded_string_view paddedView(QByteArray &bytes)
{
    // Reserving comes before constData() because it may move the buffer. The size stays the same,
    // so the parser reads only real bytes and learns of the room from the capacity. The view
    // points into `bytes`, which must neither change nor go away while it is used.
    bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(bytes.constData(), size_t(bytes.size()), size_t(bytes.capacity()));
}

// Fetches a list answer: status other than 200 gives an empty list silently, any failure an empty
// list and one console line.
template<typename Decode>
auto fetchList(QUrl url, HttpLimits limits, HttpHeaders headers, QString errorLine, Decode decode)
    -> QCoro::Task<decltype(decode(simdjson::padded_string_view()))>
{
    // The parameters are taken by value because this coroutine's frame has to own them: the
    // callers return the task at once, and their temporaries are gone before the answer arrives.
    try {
        HttpResponse response = co_await HttpClient::get(url, limits, headers);
        if (response.status != 200)
            co_return {};
        QByteArray body = response.utf8();
        response.bytes = QByteArray();  // body is then the only owner and grows in place
        // The lambda may hold body and decode by reference because both live in this frame, which
        // stays suspended here until the decoding has ended. Returning the task without awaiting
        // it would leave those references dangling.
        co_return co_await runOffThread([&body, &decode] { return decode(paddedView(body)); }, &listDecodingThread());
    } catch (const std::exception &error) {
        logLine(errorLine + failureText(error));
        co_return {};
    }
}

} // namespace

XtreamPlaylistService::XtreamPlaylistService(QString dnsUrl, QString username, QString password,
                                             XtreamLimits limits, ProviderOptions options)
    : m_dnsUrl(std::move(dnsUrl)), m_username(std::move(username)), m_password(std::move(password)),
      m_limits(limits), m_options(std::move(options))
{
}

// The query is appended as it stands, so callers start it with "&" and encode the values in it
// themselves. An empty one asks for the account answer that testConnection reads.
QUrl XtreamPlaylistService::apiUrl(const QString &query) const
{
    return QUrl(m_dnsUrl + QStringLiteral("/player_api.php?username=") + encoded(m_username)
                + QStringLiteral("&password=") + encoded(m_password) + query);
}

// With "get_series" and category "12" this gives "&action=get_series&category_id=12". No category
// leaves the parameter out and so asks for the whole catalogue; an empty text would still send
// "category_id=".
QString XtreamPlaylistService::itemQuery(const QString &action, const std::optional<QString> &categoryId)
{
    QString query = QStringLiteral("&action=") + action;
    if (categoryId)
        query += QStringLiteral("&category_id=") + encoded(*categoryId);
    return query;
}

// Not a coroutine itself: address and headers are worked out during the call and handed to
// fetchList, which does not touch this object. The type "live" is stamped on by the decoder, as it
// is not read from the answer.
QCoro::Task<QList<Category>> XtreamPlaylistService::getLiveCategories()
{
    return fetchList(apiUrl(QStringLiteral("&action=get_live_categories")), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar categorias live: "),
                     [](simdjson::padded_string_view body) { return decodeCategories(body, QStringLiteral("live")); });
}

// The API's action says "vod", while the categories get the type "movie", the same word the stream
// addresses use.
QCoro::Task<QList<Category>> XtreamPlaylistService::getMovieCategories()
{
    return fetchList(apiUrl(QStringLiteral("&action=get_vod_categories")), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar categorias movie: "),
                     [](simdjson::padded_string_view body) { return decodeCategories(body, QStringLiteral("movie")); });
}

QCoro::Task<QList<Category>> XtreamPlaylistService::getSeriesCategories()
{
    return fetchList(apiUrl(QStringLiteral("&action=get_series_categories")), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar categorias series: "),
                     [](simdjson::padded_string_view body) { return decodeCategories(body, QStringLiteral("series")); });
}

QCoro::Task<ChannelList> XtreamPlaylistService::getLiveStreams(std::optional<QString> categoryId)
{
    return fetchList(apiUrl(itemQuery(QStringLiteral("get_live_streams"), categoryId)), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar live streams: "), [](simdjson::padded_string_view body) { return decodeChannels(body); });
}

QCoro::Task<VodList> XtreamPlaylistService::getMovies(std::optional<QString> categoryId)
{
    return fetchList(apiUrl(itemQuery(QStringLiteral("get_vod_streams"), categoryId)), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar filmes: "), [](simdjson::padded_string_view body) { return decodeVodItems(body); });
}

QCoro::Task<SeriesList> XtreamPlaylistService::getSeries(std::optional<QString> categoryId)
{
    return fetchList(apiUrl(itemQuery(QStringLiteral("get_series"), categoryId)), m_limits.transfer, m_options.headers(),
                     QStringLiteral("Erro ao carregar séries: "), [](simdjson::padded_string_view body) { return decodeSeriesItems(body); });
}

QCoro::Task<QList<Episode>> XtreamPlaylistService::getSeriesEpisodes(QString seriesId)
{
    try {
        // One series has its own limit for the whole request, 20 seconds by default, unlike the
        // catalogue lists.
        const HttpResponse response = co_await HttpClient::get(
            apiUrl(QStringLiteral("&action=get_series_info&series_id=") + encoded(seriesId)),
            m_limits.transfer.within(m_limits.seriesInfo), m_options.headers());
        if (response.status != 200)
            co_return {};
        // Read inside the try, since readSeriesInfo throws on an unexpected shape; that too ends
        // as a console line and an empty list. It is not sent to the list decoding thread.
        co_return readSeriesInfo(response.utf8());
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Exceção em getSeriesEpisodes: ") + failureText(error));
        co_return {};
    }
}

QCoro::Task<QList<EpgProgram>> XtreamPlaylistService::getEpgForChannel(QString channelId)
{
    logLine(QStringLiteral("📡 Buscando EPG para canal ID: ") + channelId);
    // Declared outside the try, which covers the request alone: readShortEpg logs its own trouble
    // and does not throw.
    HttpResponse response;
    try {
        response = co_await HttpClient::get(
            apiUrl(QStringLiteral("&action=get_short_epg&stream_id=") + encoded(channelId) + QStringLiteral("&limit=10")),
            m_limits.transfer.within(m_limits.guide), m_options.headers());
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao carregar EPG: ") + failureText(error));
        co_return {};
    }
    if (response.status != 200)
        co_return {};
    co_return readShortEpg(response.text(), channelId);
}

// Kind "live", id "42" and extension ".ts" give the provider's address followed by
// "/live/<username>/<password>/42.ts". The slash is added here, so an address already ending in
// one would get two. The extension goes in unencoded.
QString XtreamPlaylistService::streamUrl(const QString &kind, const QString &id, const QString &extension) const
{
    return m_dnsUrl + u'/' + kind + u'/' + encoded(m_username) + u'/' + encoded(m_password) + u'/' + encoded(id)
        + extension;
}

QString XtreamPlaylistService::generateLiveStreamUrl(const QString &streamId)
{
    // An empty id would leave an address ending in "/.ts" that names no stream, so it is reported
    // through fail() instead of being returned.
    if (streamId.isEmpty())
        fail(QStringLiteral("Stream ID não pode ser vazio"));
    return streamUrl(QStringLiteral("live"), streamId, QStringLiteral(".ts"));
}

QString XtreamPlaylistService::generateMovieStreamUrl(const QString &streamId)
{
    if (streamId.isEmpty())
        fail(QStringLiteral("Stream ID não pode ser vazio"));
    return streamUrl(QStringLiteral("movie"), streamId, QStringLiteral(".mp4"));
}

// Takes the id of an episode, as found by getSeriesEpisodes, not that of its series.
QString XtreamPlaylistService::generateSeriesStreamUrl(const QString &episodeId)
{
    if (episodeId.isEmpty())
        fail(QStringLiteral("Episode ID não pode ser vazio"));
    return streamUrl(QStringLiteral("series"), episodeId, QStringLiteral(".mp4"));
}

QCoro::Task<QList<QUrl>> XtreamPlaylistService::getGuideSources()
{
    // The provider's own guide address is built from the same encoded login; withExtraGuides joins
    // it with the guides set in the options.
    co_return m_options.withExtraGuides({QUrl(m_dnsUrl + QStringLiteral("/xmltv.php?username=") + encoded(m_username)
                                              + QStringLiteral("&password=") + encoded(m_password))});
}

// server_info.timezone of the account answer (an IANA name); the local zone stays when it is
// missing or unknown.
void XtreamPlaylistService::learnServerZone(const QByteArray &accountAnswer)
{
    simdjson::dom::parser parser = depthLimitedParser();
    std::string_view zone;
    // simdjson hands the first error down the chain, so malformed JSON, an absent member and a
    // timezone that is not a text all end here, without an exception.
    if (parser.parse(accountAnswer.constData(), size_t(accountAnswer.size()))["server_info"]["timezone"].get(zone)
        != simdjson::SUCCESS)
        return;
    // The name is copied because `zone` points into the parser's memory. An unknown name gives an
    // invalid QTimeZone, and the zone held so far stays.
    const QTimeZone named(QByteArray(zone.data(), qsizetype(zone.size())));
    if (named.isValid())
        m_serverZone = named;
}

QString XtreamPlaylistService::generateCatchupUrl(const Channel &channel, const CatchupWindow &window)
{
    // An empty address tells the caller that the channel's archive does not hold this window.
    if (!archiveHolds(channel.archiveDays, window))
        return {};
    // The channel's own id stands in when it has no separate stream id. The zone matters for the
    // start: 20:00 UTC is 17:00 on a server at UTC-3.
    return xtreamTimeshiftUrl(m_dnsUrl, m_username, m_password, channel.streamId.value_or(channel.id), window,
                              m_serverZone);
}

// Writes m_serverZone and m_account after the wait, so the service must outlive the task;
// loginAccepted keeps it in its own frame for that.
QCoro::Task<bool> XtreamPlaylistService::testConnection()
{
    try {
        const HttpResponse response =
            co_await HttpClient::get(apiUrl(), m_limits.transfer.within(m_limits.connection), m_options.headers());
        if (response.status != 200)
            co_return false;
        // The same answer tells the zone archive addresses are given in and the account's details:
        // no request of their own.
        const QByteArray body = response.utf8();
        learnServerZone(body);
        if (!acceptsLogin(body))
            co_return false;
        // Reached only by an accepted login, so a refused or failed check leaves earlier account
        // details in place, whereas the zone is learned from a refusing answer as well.
        m_account = readAccountDetails(body);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace velmora
