#pragma once

#include "core/failure.h"
#include "services/i_playlist_service.h"

// A playlist service in memory, for the parts' own tests: it answers at once from fixed lists, and
// a failing answer is chosen per request kind. The demo provider cannot fail one kind of request
// while it answers the others, which is what these tests need.
class FakePlaylistService : public velmora::IPlaylistService
{
public:
    bool categoriesFail{false};
    bool categoryContentFails{false};
    bool episodesFail{false};
    QList<velmora::Episode> episodes;

    QCoro::Task<QList<velmora::Category>> getLiveCategories() override { co_return categories(QStringLiteral("live")); }
    QCoro::Task<QList<velmora::Category>> getMovieCategories() override { co_return categories(QStringLiteral("movie")); }
    QCoro::Task<QList<velmora::Category>> getSeriesCategories() override
    {
        co_return categories(QStringLiteral("series"));
    }
    QCoro::Task<velmora::ChannelList> getLiveStreams(std::optional<QString>) override
    {
        velmora::Channel channel;
        channel.id = QStringLiteral("1");
        channel.name = QStringLiteral("Canal 1");
        co_return velmora::ChannelList{channel};
    }
    QCoro::Task<velmora::VodList> getMovies(std::optional<QString> categoryId) override
    {
        if (categoryId && categoryContentFails)
            velmora::fail(QStringLiteral("categoria indisponível"));
        velmora::VodItem movie;
        movie.streamId = QStringLiteral("10");
        movie.name = QStringLiteral("Filme 10");
        co_return velmora::VodList{movie, movie};
    }
    QCoro::Task<velmora::SeriesList> getSeries(std::optional<QString>) override
    {
        co_return velmora::SeriesList();
    }
    QCoro::Task<QList<velmora::Episode>> getSeriesEpisodes(QString) override
    {
        if (episodesFail)
            velmora::fail(QStringLiteral("episódios indisponíveis"));
        co_return episodes;
    }
    QCoro::Task<QList<velmora::EpgProgram>> getEpgForChannel(QString) override
    {
        co_return QList<velmora::EpgProgram>();
    }
    QString generateLiveStreamUrl(const QString &id) override { return QStringLiteral("http://x/live/") + id; }
    QString generateMovieStreamUrl(const QString &id) override { return QStringLiteral("http://x/movie/") + id; }
    QString generateSeriesStreamUrl(const QString &id) override { return QStringLiteral("http://x/series/") + id; }
    // No full guide and no archive: the screens' tests that use this fake need neither.
    QCoro::Task<QList<QUrl>> getGuideSources() override { co_return QList<QUrl>(); }
    QString generateCatchupUrl(const velmora::Channel &, const velmora::CatchupWindow &) override { return {}; }
    QCoro::Task<bool> testConnection() override { co_return true; }
    bool offersShortGuides() const override { return true; }
    QString getServiceType() const override { return QStringLiteral("xtream"); }

private:
    QList<velmora::Category> categories(const QString &type) const
    {
        if (categoriesFail)
            velmora::fail(QStringLiteral("sem categorias"));
        return {velmora::Category{type + QStringLiteral("-1"), QStringLiteral("Primeira"), type}};
    }
};
