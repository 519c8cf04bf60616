#pragma once

#include "models/account_details.h"
#include "models/playlist_models.h"
#include "services/catchup_address.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace velmora {

// One interface over both provider protocols. List operations never fail: any network, status or
// format problem gives an empty list. URL operations may throw Failure (an empty id).
class IPlaylistService
{
public:
    virtual ~IPlaylistService() = default;

    virtual QCoro::Task<QList<Category>> getLiveCategories() = 0;
    virtual QCoro::Task<QList<Category>> getMovieCategories() = 0;
    virtual QCoro::Task<QList<Category>> getSeriesCategories() = 0;
    // Without a category id every item of the type, with one the items of that category.
    virtual QCoro::Task<ChannelList> getLiveStreams(std::optional<QString> categoryId = std::nullopt) = 0;
    virtual QCoro::Task<VodList> getMovies(std::optional<QString> categoryId = std::nullopt) = 0;
    virtual QCoro::Task<SeriesList> getSeries(std::optional<QString> categoryId = std::nullopt) = 0;
    virtual QCoro::Task<QList<Episode>> getSeriesEpisodes(QString seriesId) = 0;
    virtual QCoro::Task<QList<EpgProgram>> getEpgForChannel(QString channelId) = 0;

    // The URL handed to the media player unchanged.
    virtual QString generateLiveStreamUrl(const QString &streamId) = 0;
    // The address that plays a channel of the catalogue: by default the live address of its stream
    // id (else its id); a kind whose channels carry their own address gives that.
    virtual QString channelStreamUrl(const Channel &channel)
    {
        return generateLiveStreamUrl(channel.streamId.value_or(channel.id));
    }
    virtual QString generateMovieStreamUrl(const QString &streamId) = 0;
    virtual QString generateSeriesStreamUrl(const QString &episodeId) = 0;

    // The provider's full guides: xmltv.php of an Xtream account, the guides an M3U playlist names.
    // Never fails: none when there are none.
    virtual QCoro::Task<QList<QUrl>> getGuideSources() = 0;
    // The address that plays a past programme of the channel from the provider's archive; the empty
    // text when the channel has no archive or it does not reach back to that programme.
    virtual QString generateCatchupUrl(const Channel &channel, const CatchupWindow &window) = 0;

    // True when the provider answered as expected; never fails. It is also the login check of the
    // provider's kind.
    virtual QCoro::Task<bool> testConnection() = 0;
    // The account the last passed connection test reported; none for a kind without accounts.
    [[nodiscard]] virtual std::optional<AccountDetails> accountDetails() const { return std::nullopt; }
    // Whether getEpgForChannel can give a channel's short guide at all (an M3U playlist has none):
    // the views then show the channel's guide rather than what the player shows.
    [[nodiscard]] virtual bool offersShortGuides() const = 0;
    // Whether the list of all items of a type holds every item of each category, each naming the id
    // its category carries: the categories' sizes are then known before they are opened.
    [[nodiscard]] virtual bool allItemsNameTheirCategory() const { return false; }
    // "xtream" or "m3u"; fixed for the life of the service. Written to the console only: what a kind
    // can do is asked of the service, never read from its name.
    [[nodiscard]] virtual QString getServiceType() const = 0;
};

} // namespace velmora
