#pragma once

#include "services/http_limits.h"
#include "services/i_playlist_service.h"
#include "services/provider_options.h"

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace velmora {

// Limits of the requests (the durations bound the whole request); tests shorten them.
struct XtreamLimits
{
    std::chrono::milliseconds connection{10000};
    std::chrono::milliseconds seriesInfo{20000};
    std::chrono::milliseconds guide{10000};
    // The size cap and inactivity limit of every request; the catalogue lists have no other limit.
    HttpLimits transfer{};
};

// The playlist service over a provider's Xtream player API. Holds only its request parameters;
// every operation makes a fresh request. Credentials and ids are percent-encoded in every URL, so
// a password holding "&", "#", "/" or "?" cannot change which request is made.
class XtreamPlaylistService : public IPlaylistService
{
public:
    XtreamPlaylistService(QString dnsUrl, QString username, QString password, XtreamLimits limits = {},
                          ProviderOptions options = {});

    QCoro::Task<QList<Category>> getLiveCategories() override;
    QCoro::Task<QList<Category>> getMovieCategories() override;
    QCoro::Task<QList<Category>> getSeriesCategories() override;
    QCoro::Task<ChannelList> getLiveStreams(std::optional<QString> categoryId = std::nullopt) override;
    QCoro::Task<VodList> getMovies(std::optional<QString> categoryId = std::nullopt) override;
    QCoro::Task<SeriesList> getSeries(std::optional<QString> categoryId = std::nullopt) override;
    QCoro::Task<QList<Episode>> getSeriesEpisodes(QString seriesId) override;
    QCoro::Task<QList<EpgProgram>> getEpgForChannel(QString channelId) override;

    QString generateLiveStreamUrl(const QString &streamId) override;
    QString generateMovieStreamUrl(const QString &streamId) override;
    QString generateSeriesStreamUrl(const QString &episodeId) override;

    QCoro::Task<QList<QUrl>> getGuideSources() override;
    QString generateCatchupUrl(const Channel &channel, const CatchupWindow &window) override;

    // Also keeps what the answer says of the account and of the server's time zone.
    QCoro::Task<bool> testConnection() override;
    [[nodiscard]] std::optional<AccountDetails> accountDetails() const override { return m_account; }
    [[nodiscard]] bool offersShortGuides() const override { return true; }
    [[nodiscard]] bool allItemsNameTheirCategory() const override { return true; }
    [[nodiscard]] QString getServiceType() const override { return QStringLiteral("xtream"); }

    // The readers of the answers above, public so any bytes can be fed to them.

    // The episodes of a series-info answer (UTF-8); throws Failure when it is not the expected shape.
    [[nodiscard]] static QList<Episode> readSeriesInfo(const QByteArray &utf8);
    // The programmes of a short guide answer; logs its lines and never throws.
    [[nodiscard]] static QList<EpgProgram> readShortEpg(const QString &text, const QString &channelId);

    // Tolerance steps for malformed answers, public so their rules can be checked on their own.

    // Decodes the text; on failure logs a warning, strips control characters, turns "\XXXX" into
    // "\uXXXX" and tries once more. The element lives as long as the parser, which should be a
    // depthLimitedParser so that an answer nested too deep fails like any malformed one.
    static std::optional<simdjson::dom::element> _safeJsonDecode(simdjson::dom::parser &parser,
                                                                  const QByteArray &utf8);
    // Strips control characters and escaped slashes, and keeps the part from the first "[" to the
    // last "]", which unwraps an object holding one array of listings.
    [[nodiscard]] static QString _cleanJsonResponse(const QString &text);
    // A guide element as an object (changed in place); anything else becomes an empty object.
    static nlohmann::ordered_json &_castToMapStringDynamic(nlohmann::ordered_json &value);
    // The first, lenient decoding pass of guide texts: any valid decoding replaces the text.
    [[nodiscard]] static QString _decodeBase64(const QString &text);

private:
    [[nodiscard]] QUrl apiUrl(const QString &query = QString()) const;
    [[nodiscard]] QString streamUrl(const QString &kind, const QString &id, const QString &extension) const;
    static QString itemQuery(const QString &action, const std::optional<QString> &categoryId);
    static EpgProgram readGuideItem(nlohmann::ordered_json &element, const QString &channelId);
    void learnServerZone(const QByteArray &accountAnswer);

    QString m_dnsUrl;
    QString m_username;
    QString m_password;
    XtreamLimits m_limits;
    ProviderOptions m_options;
    // The time zone the server reports, in which archive addresses give their start.
    QTimeZone m_serverZone{QTimeZone::systemTimeZone()};
    std::optional<AccountDetails> m_account;
};

} // namespace velmora
