// The playlist services against the demo provider over real loopback HTTP: what a user's session
// asks of a provider, end to end, including a slow, a failing and a garbled provider.
#include "core/console_log.h"
#include "services/http_client.h"
#include "services/m3u_service.h"
#include "services/playlist_factory.h"
#include "services/xtream_service.h"

#include "async_test.h"
#include "demo_provider.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using namespace velmora;

namespace {

// The service is built straight in the caller's variable, so returning it needs neither a copy nor
// a move. Without a second argument it logs in with the right password.
XtreamPlaylistService xtream(const DemoProvider &provider, const QString &password = DemoProvider::password)
{
    return XtreamPlaylistService(provider.baseUrl(), DemoProvider::username, password);
}

// Gives one entry per episode in the order received, repeats included, so the caller decides
// whether to compare the runs or the distinct seasons.
QStringList seasonsOf(const QList<Episode> &episodes)
{
    QStringList seasons;
    for (const Episode &episode : episodes)
        seasons << episode.season;
    return seasons;
}

} // namespace

// One server serves most of the tests, and Qt Test runs them in the order declared. m3uCatalogue
// counts the playlist requests since the start, so a test placed before it must not fetch
// playlist.m3u.
class TestServicesDemo : public QObject
{
    Q_OBJECT
    DemoProvider m_provider;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_provider.start()); }

    // A wrong password is an ordinary answer, false, and not a task without a result.
    void xtreamLogsInOnlyWithTheRightPassword()
    {
        auto right = xtream(m_provider);
        auto wrong = xtream(m_provider, "wrong");
        QCOMPARE(runTask(right.testConnection()), std::optional<bool>(true));
        QCOMPARE(runTask(wrong.testConnection()), std::optional<bool>(false));
    }

    void xtreamCatalogue()
    {
        auto service = xtream(m_provider);
        const auto live = runTask(service.getLiveCategories());
        const auto movies = runTask(service.getMovieCategories());
        const auto series = runTask(service.getSeriesCategories());
        // Checks that all three results exist before the next line looks into them.
        QVERIFY(live && movies && series);
        QVERIFY(!live->isEmpty() && !movies->isEmpty() && !series->isEmpty());
        QCOMPARE(live->first().type, QStringLiteral("live"));
        QCOMPARE(movies->first().type, QStringLiteral("movie"));
        QCOMPARE(series->first().type, QStringLiteral("series"));

        const auto channels = runTask(service.getLiveStreams());
        QVERIFY(channels);
        QVERIFY2(channels->size() >= 50, "the guide pacing needs at least 50 channels");

        // A category selects exactly the items that carry its id.
        const QString categoryId = live->first().id;
        const auto inCategory = runTask(service.getLiveStreams(categoryId));
        // The category has to be smaller than the whole list; otherwise a service that ignored the
        // category id could pass on the size alone.
        QVERIFY(inCategory && !inCategory->isEmpty() && inCategory->size() < channels->size());
        for (const Channel &channel : *inCategory)
            QCOMPARE(channel.category.value_or(""), categoryId);

        const auto allMovies = runTask(service.getMovies());
        QVERIFY(allMovies && !allMovies->isEmpty());
        const auto allSeries = runTask(service.getSeries());
        QVERIFY(allSeries && !allSeries->isEmpty());
    }

    // Episodes keep the order of the answer (no sorting here) with season keys as texts.
    void xtreamEpisodesKeepTheAnswersOrder()
    {
        auto service = xtream(m_provider);
        // removeDuplicates keeps the first occurrence of each season, so 10, 2, 1 is the order of
        // appearance. Sorting by number would give 1, 2, 10 and sorting as text 1, 10, 2.
        const auto unordered = runTask(service.getSeriesEpisodes(QString::number(DemoProvider::unorderedSeasonsSeriesId)));
        QVERIFY(unordered && !unordered->isEmpty());
        QStringList seasons = seasonsOf(*unordered);
        seasons.removeDuplicates();
        QCOMPARE(seasons, (QStringList{"10", "2", "1"}));

        // This series goes through the same call and has to yield episodes as well, whatever the
        // shape of its answer.
        const auto arrayForm = runTask(service.getSeriesEpisodes(QString::number(DemoProvider::arrayFormSeriesId)));
        QVERIFY(arrayForm && !arrayForm->isEmpty());
    }

    void xtreamGuideIsDecoded()
    {
        auto service = xtream(m_provider);
        const auto guide = runTask(service.getEpgForChannel("1"));
        QVERIFY(guide && !guide->isEmpty());
        // At least one programme must be running at the moment of the test, so the start and end
        // times have to be read correctly too.
        QVERIFY(std::any_of(guide->begin(), guide->end(), [](const EpgProgram &p) { return p.isNow(); }));
        for (const EpgProgram &program : *guide) {
            // Catches titles left in Base64: "TmV3cw==" has no space and ends in "=", so it fails,
            // while its decoded form "News" passes.
            QVERIFY2(program.title.contains(' ') || !program.title.endsWith('='), qPrintable(program.title));
            // Each programme carries the id that was asked for.
            QCOMPARE(program.channelId, QStringLiteral("1"));
        }
        // The three channels below cover unusual guide answers. The first two must still give
        // programmes; the last gives an empty list, which is a result and not a failure.
        const auto bare = runTask(service.getEpgForChannel(QString::number(DemoProvider::bareArrayGuideChannel)));
        QVERIFY(bare && !bare->isEmpty());
        const auto stray = runTask(service.getEpgForChannel(QString::number(DemoProvider::controlCharGuideChannel)));
        QVERIFY(stray && !stray->isEmpty());
        const auto none = runTask(service.getEpgForChannel(QString::number(DemoProvider::noGuideChannel)));
        QVERIFY(none && none->isEmpty());
    }

    // The URLs the services form are the ones the provider serves media at.
    void streamUrlsServeMedia()
    {
        auto service = xtream(m_provider);
        // Fetches the address as a player would. The size limit tells real media from a short
        // error page sent with status 200.
        const auto movie = runTask(HttpClient::get(QUrl(service.generateMovieStreamUrl(QString::number(DemoProvider::firstMovieId)))));
        QVERIFY(movie);
        QCOMPARE(movie->status, 200);
        QVERIFY(movie->bytes.size() > 10000);
        // A 404 still comes back as a response with its status, so the caller can tell it from a
        // request that got no answer.
        const auto missing = runTask(HttpClient::get(QUrl(service.generateMovieStreamUrl(QString::number(DemoProvider::missingMediaMovieId)))));
        QVERIFY(missing);
        QCOMPARE(missing->status, 404);
    }

    // All calls go to one service object, because the playlist is downloaded on first need and
    // then reused by that object.
    void m3uCatalogue()
    {
        M3UService service(m_provider.baseUrl() + "/playlist.m3u");
        QCOMPARE(runTask(service.testConnection()), std::optional<bool>(true));
        const auto liveCategories = runTask(service.getLiveCategories());
        const auto movieCategories = runTask(service.getMovieCategories());
        const auto seriesCategories = runTask(service.getSeriesCategories());
        QVERIFY(liveCategories && movieCategories && seriesCategories);
        QVERIFY(!movieCategories->isEmpty() && !seriesCategories->isEmpty());
        // The connection test makes one request and the three category lists share the second.
        // Fetching once per list would give 4.
        QCOMPARE(m_provider.countRequests("playlist.m3u"), 2); // the test, then one download

        const auto live = runTask(service.getLiveStreams());
        QVERIFY(live && !live->isEmpty());
        // A category selects the items of its own group, and some category has items of its type
        // (a group such as "Filmes & Séries 24h" is a movie category that holds only live channels).
        int categoriesWithMovies = 0;
        for (const Category &category : *movieCategories) {
            const auto movies = runTask(service.getMovies(category.id));
            QVERIFY(movies);
            for (const VodItem &movie : *movies)
                QCOMPARE(movie.categoryName.value_or(""), category.name);
            // Empty categories are allowed one by one; the sum makes sure that the loop above
            // compared at least one movie.
            categoriesWithMovies += movies->isEmpty() ? 0 : 1;
        }
        QVERIFY(categoriesWithMovies > 0);
        const auto series = runTask(service.getSeries(seriesCategories->first().id));
        QVERIFY2(series && !series->isEmpty(), "a series category must select its series");

        // The address is found from the channel's id in the playlist already loaded, so it leads
        // to the provider and costs no request.
        const QString url = service.generateLiveStreamUrl(live->first().id);
        QVERIFY(url.startsWith(m_provider.baseUrl() + "/live/"));
        // Still 2 after the channels, movies, series and address: none of them downloaded the
        // playlist again.
        QCOMPARE(m_provider.countRequests("playlist.m3u"), 2);
    }

    // A series of the playlist is played from its own entries: the seasons and numbers their names
    // give ("S01E02" and "Temporada 10 Ep 1" forms), each at the address the provider serves it.
    void m3uSeriesEpisodesAreThePlaylistsEntries_data()
    {
        QTest::addColumn<int>("seriesId");
        // Each text is season/episode, so "2/1" is the first episode of season 2, in the order the
        // playlist gives them.
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("SxxEyy") << int(DemoProvider::autoPlaySeriesId) << QStringList{"1/1", "1/2", "1/3", "2/1", "2/2"};
        // Season 10 stands before 2 and 1 on purpose: the episodes must not be sorted.
        QTest::newRow("Temporada Ep") << int(DemoProvider::unorderedSeasonsSeriesId)
                                      << QStringList{"10/1", "10/2", "2/1", "2/2", "1/1", "1/2"};
    }
    void m3uSeriesEpisodesAreThePlaylistsEntries()
    {
        QFETCH(int, seriesId);
        QFETCH(QStringList, numbers);
        M3UService service(m_provider.baseUrl() + "/playlist.m3u");
        // The name links the two services. It is taken from the Xtream list at position seriesId -
        // 1, so that list has to hold the ids 1, 2, 3 and so on in order.
        const QString name = runTask(xtream(m_provider).getSeries())->at(seriesId - 1).name;
        const auto series = runTask(service.getSeries());
        QVERIFY(series);
        // Searches the playlist's series by that name and then uses the playlist's own id for the
        // episodes, not the Xtream one.
        const auto found = std::find_if(series->begin(), series->end(), [&name](const SeriesItem &item) { return item.name == name; });
        QVERIFY2(found != series->end(), qPrintable(name));
        const auto episodes = runTask(service.getSeriesEpisodes((*found).seriesId));
        QVERIFY(episodes);
        QStringList read;
        for (const Episode &episode : *episodes) {
            read.append(episode.season + QLatin1Char('/') + episode.episodeNum);
            // The title keeps the series name in front, although season and number were read out
            // of the same text.
            QVERIFY(episode.title.startsWith(name));
        }
        QCOMPARE(read, numbers);
        // Following one address to the server shows that the episode's stream id leads to playable
        // media.
        const auto media = runTask(HttpClient::get(QUrl(service.generateSeriesStreamUrl(episodes->first().streamId))));
        QVERIFY(media);
        QCOMPARE(media->status, 200);
    }

    // A provider slower than the time limit, one that answers 500 and one that garbles its JSON:
    // every list comes back empty and the user keeps a working program.
    void brokenProviders_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Both kinds of failure give empty lists; they differ in the console, where status 500
        // stays silent and unreadable JSON leaves at least one line.
        QTest::addColumn<bool>("logsTheFailure");
        QTest::newRow("status 500") << QStringList{"--fail-status", "500"} << false;
        QTest::newRow("malformed json") << QStringList{"--malformed"} << true;
    }
    void brokenProviders()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, logsTheFailure);
        // Starts a server of its own, since the way it fails is chosen by its start arguments.
        DemoProvider broken;
        QVERIFY(broken.start(arguments));
        auto service = xtream(broken);
        // Created once the server runs and before the first request, so it records the lines of
        // the requests below.
        QSignalSpy lines(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        const auto movies = runTask(service.getMovies());
        // The result exists and is empty: a failing provider looks like one without content, not
        // like a task that broke off.
        QVERIFY(movies && movies->isEmpty());
        const auto categories = runTask(service.getLiveCategories());
        QVERIFY(categories && categories->isEmpty());
        // Compared before the connection test below, so lines of that test would not count here.
        QCOMPARE(!lines.isEmpty(), logsTheFailure);
        QCOMPARE(runTask(service.testConnection()), std::optional<bool>(false));
    }

    // The limits of 300 ms are far below the delay of 1500 ms, so each call has to give up by
    // itself: the connection test with false and the guide with an empty list.
    void slowProviderHitsTheTimeLimit()
    {
        DemoProvider slow;
        QVERIFY(slow.start({"--delay-ms", "1500"}));
        XtreamPlaylistService service(slow.baseUrl(), DemoProvider::username, DemoProvider::password,
                                      XtreamLimits{300ms, 300ms, 300ms});
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runTask(service.testConnection()), std::optional<bool>(false));
        const auto guide = runTask(service.getEpgForChannel("1"));
        QVERIFY(guide && guide->isEmpty());
        // Two calls cut off at 300 ms take about 600 ms. Waiting for even one answer would take at
        // least 1500 ms, so the bound separates the two cases with room for a slow machine.
        QVERIFY(timer.elapsed() < 1400);
    }
};

// Supplies a main with a QCoreApplication, whose event loop the requests need; no display is
// required.
QTEST_GUILESS_MAIN(TestServicesDemo)
#include "tst_services_demo.moc"
