#pragma once

#include "services/async_gate.h"
#include "services/http_limits.h"
#include "services/i_playlist_service.h"
#include "services/m3u_parser.h"
#include "services/provider_options.h"

#include <QHash>

#include <chrono>

namespace velmora {

// Limits of the requests (the durations bound the whole request); tests shorten them.
struct M3ULimits
{
    std::chrono::milliseconds download{15000};
    std::chrono::milliseconds connection{10000};
    // The size cap and inactivity limit of both requests.
    HttpLimits transfer{};
};

// The playlist service for a provider that publishes one extended M3U playlist. The playlist is
// downloaded once, on the first catalogue request (operations started meanwhile wait for that same
// download), and kept in memory; content types come from words in the entry names.
class M3UService : public IPlaylistService
{
public:
    explicit M3UService(QString playlistUrl, M3ULimits limits = {}, ProviderOptions options = {});
    // The service over the program's copy of a playlist file (LocalPlaylist), read as a download is.
    [[nodiscard]] static std::unique_ptr<M3UService> ofLocalCopy(QString storageKey, ProviderOptions options = {});

    QCoro::Task<QList<Category>> getLiveCategories() override;
    QCoro::Task<QList<Category>> getMovieCategories() override;
    QCoro::Task<QList<Category>> getSeriesCategories() override;
    // A category id selects by the id its category carries (the derived id of the group title).
    QCoro::Task<ChannelList> getLiveStreams(std::optional<QString> categoryId = std::nullopt) override;
    QCoro::Task<VodList> getMovies(std::optional<QString> categoryId = std::nullopt) override;
    // With a category id, the series whose first entry is in that group.
    QCoro::Task<SeriesList> getSeries(std::optional<QString> categoryId = std::nullopt) override;
    // The playlist's own entries of the series, numbered by their names.
    QCoro::Task<QList<Episode>> getSeriesEpisodes(QString seriesId) override;
    QCoro::Task<QList<EpgProgram>> getEpgForChannel(QString channelId) override;

    // The entry's URL by id, else by name; the empty text when nothing matches. Never fails.
    QString generateLiveStreamUrl(const QString &streamId) override;
    QString generateMovieStreamUrl(const QString &streamId) override;
    QString generateSeriesStreamUrl(const QString &episodeId) override;
    // A playlist's channel plays the address its entry names.
    QString channelStreamUrl(const Channel &channel) override { return channel.url; }

    QCoro::Task<QList<QUrl>> getGuideSources() override;
    QString generateCatchupUrl(const Channel &channel, const CatchupWindow &window) override;

    QCoro::Task<bool> testConnection() override;
    [[nodiscard]] bool offersShortGuides() const override { return false; }
    [[nodiscard]] QString getServiceType() const override { return QStringLiteral("m3u"); }

    [[nodiscard]] const ChannelList &channels() const { return m_playlist.channels; }

private:
    QCoro::Task<void> _parseM3UIfNeeded();
    QCoro::Task<void> download();
    // The playlist's bytes as UTF-8, from the address or the local copy; none for a status other
    // than 200. Throws Failure.
    QCoro::Task<std::optional<QByteArray>> fetchBody(std::chrono::milliseconds limit);
    [[nodiscard]] QList<Category> categoriesWhere(const QString &type, std::initializer_list<QStringView> words) const;

    QString m_playlistUrl;
    QString m_localCopyKey;  // the storage key of the local copy read instead; empty for the address
    M3ULimits m_limits;
    ProviderOptions m_options;
    M3UPlaylist m_playlist;
    QHash<QString, QString> m_urlsByName;  // entries asked for by name, found once by a scan
    AsyncGate m_download;
};

} // namespace velmora
