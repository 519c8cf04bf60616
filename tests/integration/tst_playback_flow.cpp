// The playback flow of the main screen without its views: which URL and start position an item
// gets, what a failure shows, what stopping resets, the resume question, and the series flow
// (chooser, continue entries, auto-play) against the demo provider over loopback HTTP. The video
// component is not shown here, so nothing reports its position: the UI test covers that side.

#include "core/console_log.h"
#include "async_test.h"
#include "demo_provider.h"
#include "logged_run.h"
#include "screen_test_env.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "services/playlist_factory.h"
#include "services/xtream_auth_service.h"

#include <QSignalSpy>
#include <QtTest>

// Drives a PlayerScreenState directly through its playback, series, chooser and focus parts, then
// reads back the address, start position, overlay, timers and console lines that result. A test
// takes its screen either from offlineScreen, which has a service but no start-up run, or from
// startedScreen, which goes through initState and waits for loading to end. The screens talk to
// one demo server, which initTestCase has to start before any of them is made. Results that come
// without the network are compared at once, the others are waited for with the event loop running.
// The metatype lets a ContentItem be a column of test data.
Q_DECLARE_METATYPE(velmora::ContentItem)

using namespace velmora;
using Entry = nlohmann::ordered_json;
using std::chrono::seconds;

namespace {

// Bound for waits that depend on answers from the demo server. The QTRY macros go on as soon as
// their condition holds, so a generous value costs time only when a test fails.
constexpr int startLimitMs = 20000;

// The stream id is optional so that a row can leave it out and show the fallback to the channel's
// id. The address matters only to the m3u row and stays empty otherwise.
Channel channel(const QString &id, const std::optional<QString> &streamId, const QString &url = {})
{
    Channel result;
    result.id = id;
    result.name = QStringLiteral("Canal ") + id;
    result.streamId = streamId;
    result.url = url;
    return result;
}

// Sets no file extension, so the ".mp4" in the expected addresses is what the flow itself adds.
VodItem movie(const QString &streamId)
{
    VodItem result;
    result.streamId = streamId;
    result.name = QStringLiteral("Filme ") + streamId;
    return result;
}

// Season and number are always "1" here, and a test that needs another episode overwrites them
// afterwards. They matter beyond display: the keys the tests expect, such as
// series_1_season_1_episode_1, are made of them and not of the id.
Episode episode(const QString &id, const QString &streamId)
{
    Episode result;
    result.id = id;
    result.streamId = streamId;
    result.title = QStringLiteral("Episódio ") + id;
    result.season = QStringLiteral("1");
    result.episodeNum = QStringLiteral("1");
    return result;
}

} // namespace

// The server lives as long as the test object and is shared, while each test makes its own screen,
// so playback state does not pass from one test to the next.
class TestPlaybackFlow : public QObject
{
    Q_OBJECT

    DemoProvider m_demo;
    // Filled in by initTestCase, because it needs the address of the running server; startedScreen
    // hands it to each screen.
    ProviderConfig m_provider;

    // Leaves "%1" open for the stream type: streamBase().arg("movie") + "100001.mp4" gives the
    // server's address followed by /movie/demo/demo123/100001.mp4.
    QString streamBase() const { return m_demo.baseUrl() + QStringLiteral("/%1/demo/demo123/"); }

    // A screen with the store and an Xtream service for the demo provider, no start-up run.
    std::unique_ptr<PlayerScreenState> offlineScreen(const QString &kind = QStringLiteral("xtream"))
    {
        auto screen = std::make_unique<PlayerScreenState>();
        // Called by hand because this screen never goes through initState.
        screen->_initializePreferences();
        // The kind decides how addresses are made: "m3u" plays a channel's own address, "xtream"
        // builds one from the user name, password and stream id. The credentials here must match
        // those in streamBase.
        screen->useService(PlaylistFactory::createService(kind, m_demo.baseUrl(), QStringLiteral("demo"),
                                                                  QStringLiteral("demo123")));
        return screen;
    }

    // A screen after its start-up run against the demo provider.
    std::unique_ptr<PlayerScreenState> startedScreen()
    {
        auto screen = std::make_unique<PlayerScreenState>();
        // The provider has to be in place before initState, which starts the loading that is
        // waited for below.
        screen->setProvider(m_provider);
        screen->initState();
        // On a timeout QTRY_VERIFY returns without a value, which a function returning a pointer
        // does not allow; the lambda gives it a void function to leave. The failure is recorded,
        // but only the lambda ends, so the caller still gets its screen.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), startLimitMs); }();
        return screen;
    }

    // The id goes in as text, as the catalogue's ids are compared as strings. The name shows up
    // again in the label of the resume question, "Série 1 - Episódio 1000100".
    static SeriesItem seriesWithId(int id)
    {
        SeriesItem series;
        series.seriesId = QString::number(id);
        series.name = QStringLiteral("Série %1").arg(id);
        return series;
    }

private Q_SLOTS:
    // Qt Test runs this once before the other tests and runs none of them if it fails, so they may
    // count on the server, the saved login and the short timings.
    void initTestCase()
    {
        // Must come first: the provider below takes its address from the running server.
        QVERIFY(m_demo.start());
        m_provider = ProviderConfig(QStringLiteral("demo"), QStringLiteral("Demo"), m_demo.baseUrl(),
                                    QStringLiteral("xtream"), std::nullopt, QStringLiteral("#112233"),
                                    QStringLiteral("#445566"), true);
        // The provider is built without user name or password; they are stored separately, and
        // before any screen makes its start-up run.
        QVERIFY(runTask(XtreamAuthService::saveLoginData(m_provider, QStringLiteral("demo"), QStringLiteral("demo123"))));
        // Short enough for preparationOverlayEndsAfterTheSafetyTime to see the overlay go within
        // its 2 seconds.
        ScreenTimings::current().preparationSafety = std::chrono::milliseconds(200);
        // Keeps auto-play quick but still asynchronous: a check made right after _onVideoEnded,
        // before events are processed, sees the pause and not yet the next episode.
        ScreenTimings::current().nextEpisodeDelay = std::chrono::milliseconds(20);
    }

    void contentUrls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ContentItem>("content");
        // Three forms occur: "type:file", which contentUrls turns into a full address; a complete
        // http address, compared as it is; and an empty string for an item that must get no
        // address.
        QTest::addColumn<QString>("expected");  // "%1" stands for the stream base of the type
        // The id 9 and the stream id 7 differ on purpose, so the result shows which of the two was
        // used.
        QTest::newRow("channel") << "xtream" << ContentItem(channel("9", QStringLiteral("7"))) << "live:7.ts";
        QTest::newRow("channel without stream id") << "xtream" << ContentItem(channel("9", std::nullopt)) << "live:9.ts";
        // The channel has a stream id as well, yet with an m3u service its own address is the one
        // that counts.
        QTest::newRow("m3u channel") << "m3u" << ContentItem(channel("9", QStringLiteral("7"), "http://x/c.ts"))
                                     << "http://x/c.ts";
        QTest::newRow("movie") << "xtream" << ContentItem(movie("100001")) << "movie:100001.mp4";
        // The address comes from the stream id 555; the episode's id "e" must not appear in it.
        QTest::newRow("episode") << "xtream" << ContentItem(episode("e", "555")) << "series:555.mp4";
        // A series has no stream of its own, only its episodes do.
        QTest::newRow("series") << "xtream" << ContentItem(seriesWithId(1)) << "";
        QTest::newRow("absent") << "xtream" << ContentItem() << "";
        QTest::newRow("entry live") << "xtream" << ContentItem(Entry{{"id", "3"}, {"type", "live"}}) << "live:3.ts";
        // With both ids present contentId wins, giving 4 and not 3, and contentType is read where
        // type is absent.
        QTest::newRow("entry contentId first")
            << "xtream" << ContentItem(Entry{{"id", "3"}, {"contentId", "4"}, {"contentType", "movie"}})
            << "movie:4.mp4";
        // A number in the JSON is accepted as an id and written out as text, 12 becoming "12";
        // streamId alone is enough to identify the entry.
        QTest::newRow("entry numeric id") << "xtream" << ContentItem(Entry{{"streamId", 12}, {"type", "series"}})
                                          << "series:12.mp4";
        QTest::newRow("entry empty id") << "xtream" << ContentItem(Entry{{"id", ""}, {"type", "movie"}}) << "";
        // An unknown type gives no address at all instead of falling back to one of the known
        // types.
        QTest::newRow("entry other type") << "xtream" << ContentItem(Entry{{"id", "3"}, {"type", "radio"}}) << "";
    }

    void contentUrls()
    {
        QFETCH(QString, kind);
        QFETCH(ContentItem, content);
        QFETCH(QString, expected);
        const auto screen = offlineScreen(kind);
        // Splits at the first colon: "live:7.ts" gives the type "live" and the file "7.ts".
        // Complete addresses contain a colon too and have to be kept out, and the empty
        // expectation has none and stays empty.
        if (expected.contains(QLatin1Char(':')) && !expected.startsWith(QLatin1String("http")))
            expected = streamBase().arg(expected.section(QLatin1Char(':'), 0, 0)) + expected.section(QLatin1Char(':'), 1);
        QCOMPARE(screen->playback()._getContentUrl(content), expected);
    }

    void movieEntriesResumeAtTheirPosition()
    {
        const auto screen = offlineScreen();
        // The position is text here and a number further down, because saved entries may hold
        // either.
        Entry entry{{"id", "100001"}, {"type", "movie"}, {"name", "Filme"}, {"position", "125"}};
        const QStringList log = logDuring([&] { screen->playback()._playContent(entry); });
        QCOMPARE(screen->playback().startPosition(), seconds(125));
        QVERIFY(log.contains(QStringLiteral("🎬 Retomando filme da posição: 125 segundos")));
        QVERIFY(log.contains(QStringLiteral("▶️ Reproduzindo: Filme")));

        // Zero, no position and unreadable text all mean the start. The same screen has just
        // played from 125 seconds, so this also shows that the old position is replaced.
        for (const Entry &other : {Entry{{"id", "100001"}, {"type", "movie"}, {"position", 0}},
                                   Entry{{"id", "100001"}, {"type", "movie"}},
                                   Entry{{"id", "100001"}, {"type", "movie"}, {"position", "abc"}}}) {
            screen->playback()._playContent(other);
            QCOMPARE(screen->playback().startPosition(), seconds(0));
        }
        // An entry starting at 40 seconds goes first so that the plain movie after it would reveal
        // a position carried over.
        screen->playback()._playContent(Entry{{"id", "100001"}, {"type", "movie"}, {"position", 40}});
        screen->playback()._playContent(movie("100001"));
        QCOMPARE(screen->playback().startPosition(), seconds(0));
    }

    // Live playback runs the guide auto-update and no position saving; a movie the other way round.
    void liveAndMovieKeepTheirTimers()
    {
        const auto screen = offlineScreen();
        screen->playback()._playContent(channel("9", QStringLiteral("7")));
        QCOMPARE(screen->playback().contentType(), ContentType::Live);
        QVERIFY(screen->guide()->isEpgAutoUpdateRunning());
        QVERIFY(!screen->playback().isPositionMonitored());
        // Live channels start without the preparation overlay, unlike movies and episodes.
        QVERIFY(!screen->playback().isPreparing());
        QVERIFY(screen->wakeLock().isActive());

        // Played on the same screen without stopping first: the switch itself must end the guide
        // updates and begin the position saving.
        screen->playback()._playContent(movie("100001"));
        QVERIFY(!screen->guide()->isEpgAutoUpdateRunning());
        QVERIFY(screen->playback().isPositionMonitored());
        QCOMPARE(screen->playback().videoUrl(), streamBase().arg("movie") + "100001.mp4");
        // A movie enters continue watching once the player reports it plays, not before.
        QVERIFY(screen->personalLists().continueWatchingByType().value(ContentType::Movie).isEmpty());
        // Stands in for the video component, which would make this report once the movie runs.
        screen->reportPlayerInitialized();
        // The movie's stream id serves as its contentId in the list.
        QCOMPARE(screen->personalLists().continueWatchingByType().value(ContentType::Movie).value(0).value("contentId", ""), "100001");
    }

    void missingUrlShowsTheErrorView()
    {
        const auto screen = offlineScreen();
        // The empty id yields no address. The flow turns that into an exception which it catches
        // itself, so the call returns normally and the failure is seen only in the message and the
        // log.
        const QStringList log = logDuring([&] { screen->playback()._playContent(Entry{{"id", ""}, {"type", "movie"}}); });
        const QString error = QStringLiteral("Exception: URL do conteúdo não encontrada");
        QCOMPARE(screen->errorMessage(), QStringLiteral("Erro ao reproduzir: ") + error);
        QVERIFY(log.contains(QStringLiteral("❌ Erro ao reproduzir: ") + error));
        QVERIFY(!screen->playback().isPreparing());
        QVERIFY(screen->playback().videoUrl().isEmpty());

        // A later choice starts clean.
        screen->playback()._playContent(movie("100001"));
        QVERIFY(screen->errorMessage().isEmpty());
    }

    // A favourite series that is gone from the catalogue plays as a plain entry by its id.
    void unknownSeriesFavoritePlaysAsPlainEntry()
    {
        // Without a start-up run the catalogue holds no series, so the lookup is bound to miss.
        const auto screen = offlineScreen();
        const QStringList log = logDuring(
            [&] { screen->playback()._playContent(Entry{{"id", "424242"}, {"type", "series"}, {"name", "Sumida"}}); });
        QVERIFY(log.contains(QStringLiteral("📂 Abrindo série: 424242")));
        QVERIFY(log.contains(QStringLiteral("❌ Série não encontrada: 424242")));
        // The plain entry uses the series id as if it were a stream id.
        QCOMPARE(screen->playback().videoUrl(), streamBase().arg("series") + "424242.mp4");
    }

    // A zap announces what the player shows and nothing else: no list, tab, search, focus,
    // full-screen or status binding of the screen is re-evaluated for it.
    void zapAnnouncesOnlyWhatThePlayerShows()
    {
        const auto screen = offlineScreen();
        // The first channel is played before any spy exists, so that changes belonging to the
        // start of playback, not to a zap, are not counted.
        screen->playback()._playContent(channel("1", QStringLiteral("1")));
        std::vector<std::unique_ptr<QSignalSpy>> others;
        // Watches each property of a part that has a change signal, so properties added later are
        // covered without touching this test. Starting at propertyOffset leaves out those
        // inherited from the base class.
        const auto watchProperties = [&others](const QObject *part) {
            const QMetaObject *meta = part->metaObject();
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
                if (meta->property(i).hasNotifySignal())
                    others.push_back(std::make_unique<QSignalSpy>(part, meta->property(i).notifySignal()));
            }
        };
        watchProperties(&screen->catalogue());
        watchProperties(&screen->tvFocus());
        watchProperties(&screen->fullScreen());
        for (const auto signal : {&PlayerScreenState::isLoadingChanged, &PlayerScreenState::errorMessageChanged,
                                  &PlayerScreenState::isConnectedChanged, &PlayerScreenState::primaryColorChanged,
                                  &PlayerScreenState::continueQuestionChanged})
            others.push_back(std::make_unique<QSignalSpy>(screen.get(), signal));
        // The model is watched apart from the properties, since a reset or changed rows would
        // redraw the list without any property changing.
        const ContentListModel *list = screen->catalogue().contentModel();
        others.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::modelReset));
        others.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::dataChanged));
        // These two are kept out of the list above because a zap is expected to fire them.
        QSignalSpy url(&screen->playback(), &PlaybackFlow::videoUrlChanged);
        QSignalSpy title(&screen->playback(), &PlaybackFlow::titleChanged);

        screen->playback()._playContent(channel("2", QStringLiteral("2")));
        QCOMPARE(url.count(), 2);  // cleared, then the new address
        QCOMPARE(title.count(), 1);
        for (const auto &spy : others)
            QVERIFY2(spy->isEmpty(), spy->signal().constData());
    }

    void stoppingResetsTheScreen()
    {
        const auto screen = offlineScreen();
        screen->playback()._playContent(movie("100001"));
        // Full screen and TV mode are switched on first, otherwise the checks on full screen and
        // focus could pass without the stop doing anything.
        screen->fullScreen()._enterFullScreen();
        screen->tvFocus().setTvMode(true);
        const QStringList log = logDuring([&] { screen->playback()._stopPlayer(); });
        const PlaybackFlow &playback = screen->playback();
        QVERIFY(playback.videoUrl().isEmpty());
        QVERIFY(playback.contentId().isEmpty() && playback.contentType() == ContentType::None);
        // The monostate alternative is how a ContentItem says that nothing is chosen.
        QVERIFY(std::holds_alternative<std::monostate>(playback.selectedContent()));
        QVERIFY(!playback.isPositionMonitored());
        QVERIFY(!screen->fullScreen().isFullScreen());
        // Area 2 is where the focus also lands on leaving full screen in
        // itemTapPlaysOrTogglesFullScreen; area 3 goes with full screen.
        QCOMPARE(screen->tvFocus().area(), 2);
        QCOMPARE(playback.title(), QStringLiteral("Nenhum conteúdo selecionado"));
        QCOMPARE(playback.description(), QStringLiteral("Selecione um conteúdo para reproduzir"));
        QVERIFY(!screen->wakeLock().isActive());
        QCOMPARE(log.first(), QStringLiteral("🛑 Parando player e fechando..."));
        QCOMPARE(log.last(), QStringLiteral("✅ Player parado e interface resetada"));
    }

    // The end of a movie stops the player; the end of an episode marks it watched and, after the
    // pause, starts the next one.
    void videoEnd()
    {
        const auto screen = offlineScreen();
        screen->playback()._playContent(movie("100001"));
        // Called directly in place of the video component, which would report the end.
        screen->playback()._onVideoEnded();
        QVERIFY(screen->playback().videoUrl().isEmpty());
        QVERIFY(!screen->playback().isPreparing());

        const SeriesItem series = seriesWithId(DemoProvider::autoPlaySeriesId);
        const Episode first = episode(QStringLiteral("1000100"), QStringLiteral("1000100"));
        screen->series()._playEpisode(series, first);
        screen->playback()._onVideoEnded();
        // The overlay covers the pause between episodes. This holds because no events have run
        // since the call, so the 20 ms timer cannot have fired yet.
        QVERIFY(screen->playback().isPreparing());
        QVERIFY(screen->personalLists()._isWatched(QStringLiteral("series_1_season_1_episode_1")));
        // There may be no current episode while the next one is being found; value_or then
        // compares an empty number, which simply keeps the wait going.
        QTRY_COMPARE_WITH_TIMEOUT(screen->playback().currentEpisode().value_or(Episode()).episodeNum, QStringLiteral("2"),
                                  startLimitMs);
        QCOMPARE(screen->playback().videoUrl(), streamBase().arg("series") + "1000101.mp4");
    }

    void preparationOverlayEndsAfterTheSafetyTime()
    {
        const auto screen = offlineScreen();
        // With no video component to report that playback began, only the safety timer can take
        // the overlay down, after 200 ms.
        screen->playback()._startPlaybackWithPosition(episode("e", "555"), seconds(0));
        QVERIFY(screen->playback().isPreparing());
        QCOMPARE(screen->playback().videoUrl(), streamBase().arg("series") + "555.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(!screen->playback().isPreparing(), 2000);

        // An empty stream id fails at once: the message is set and the overlay is down when the
        // call returns, without waiting for the timer.
        screen->playback()._startPlaybackWithPosition(episode("e", ""), seconds(0));
        QCOMPARE(screen->errorMessage(), QStringLiteral("Stream não disponível"));
        QVERIFY(!screen->playback().isPreparing());
    }

    // An episode with a saved position asks first; closing the question without an answer
    // clears the overlay instead of leaving it up.
    void resumeQuestionForEpisodes()
    {
        const auto screen = offlineScreen();
        const SeriesItem series = seriesWithId(DemoProvider::autoPlaySeriesId);
        const Episode target = episode(QStringLiteral("1000100"), QStringLiteral("1000100"));
        // Saving takes only the episode and its position, so the series it belongs to is set on
        // the flow beforehand.
        screen->playback().setPlayingEpisode(series, std::nullopt);
        // 95,000 ms are 95 seconds, which the question shows as "1m 35s" and a positive answer
        // uses as the start position.
        screen->personalLists()._saveToContinueWatching(target, std::chrono::milliseconds(95'000));

        screen->series()._playEpisode(series, target);
        QVERIFY(screen->continueQuestionOpen());
        QCOMPARE(screen->continueQuestionPosition(), QStringLiteral("1m 35s"));
        QCOMPARE(screen->continueQuestionLabel(), QStringLiteral("Série 1 - Episódio 1000100"));
        screen->answerContinueQuestion(true);
        QVERIFY(!screen->continueQuestionOpen());
        QCOMPARE(screen->playback().startPosition(), seconds(95));

        // Asked again on the same screen, so the zero must come from the refusal and replace the
        // 95 seconds of the answer before.
        screen->series()._playEpisode(series, target);
        screen->answerContinueQuestion(false);
        QCOMPARE(screen->playback().startPosition(), seconds(0));

        screen->series()._playEpisode(series, target);
        QVERIFY(screen->playback().isPreparing());
        screen->dismissContinueQuestion();
        QVERIFY(!screen->playback().isPreparing());
        QVERIFY(!screen->continueQuestionOpen());

        // Auto-play never asks.
        screen->series()._playEpisode(series, target, true);
        QVERIFY(!screen->continueQuestionOpen());
    }

    void seriesOpenTheChooserWithCleanSeasons_data()
    {
        QTest::addColumn<int>("seriesId");
        QTest::addColumn<QStringList>("seasons");
        QTest::addColumn<int>("firstSeasonEpisodes");
        // Seasons are ordered as numbers; as text "10" would come before "2".
        QTest::newRow("unordered seasons") << int(DemoProvider::unorderedSeasonsSeriesId) << QStringList{"1", "2", "10"} << 2;
        QTest::newRow("duplicates") << int(DemoProvider::duplicatesSeriesId) << QStringList{"1", "2"} << 4;
        // "Season 2 Episode 3" names its episode and stays; the season's pack, "00" and the empty title go.
        QTest::newRow("placeholders") << int(DemoProvider::placeholdersSeriesId) << QStringList{"1", "2"} << 3;
        QTest::newRow("array form") << int(DemoProvider::arrayFormSeriesId) << QStringList{"1", "2"} << 2;
    }

    void seriesOpenTheChooserWithCleanSeasons()
    {
        QFETCH(int, seriesId);
        QFETCH(QStringList, seasons);
        QFETCH(int, firstSeasonEpisodes);
        const auto screen = offlineScreen();
        screen->playback()._playContent(seriesWithId(seriesId));
        // The loading state is raised within the call itself, before the server can have answered.
        QVERIFY(screen->catalogue().isLoadingContent());
        EpisodeChooser *chooser = screen->episodeChooser();
        QTRY_VERIFY_WITH_TIMEOUT(chooser->isOpen(), startLimitMs);
        QCOMPARE(chooser->seasons(), seasons);
        // No season has been picked yet, so these are the episodes of the first one, which the
        // chooser shows on opening.
        QCOMPARE(chooser->episodes().size(), firstSeasonEpisodes);
        chooser->close();
        // Waited for, not read at once, because the loading state may end only after events have
        // run.
        QTRY_VERIFY(!screen->catalogue().isLoadingContent());
    }

    void choosingAnEpisodePlaysIt()
    {
        const auto screen = offlineScreen();
        screen->playback()._playContent(seriesWithId(DemoProvider::autoPlaySeriesId));
        QTRY_VERIFY_WITH_TIMEOUT(screen->episodeChooser()->isOpen(), startLimitMs);
        // The argument is a row counted from 0, so 1 is the second episode, number "2" with stream
        // 1000101.
        screen->episodeChooser()->playEpisode(1);
        QVERIFY(!screen->episodeChooser()->isOpen());
        QCOMPARE(screen->playback().currentEpisode().value_or(Episode()).episodeNum, QStringLiteral("2"));
        QCOMPARE(screen->playback().contentId(), QStringLiteral("series_1_season_1_episode_2"));
        QCOMPARE(screen->playback().videoUrl(), streamBase().arg("series") + "1000101.mp4");
    }

    // After the last episode of a season comes the first of the next; after the very last one
    // the series ends and the player stops.
    void autoPlayAcrossSeasonsAndToTheEnd()
    {
        const auto screen = offlineScreen();
        const SeriesItem series = seriesWithId(DemoProvider::autoPlaySeriesId);
        Episode lastOfFirst = episode(QStringLiteral("1000102"), QStringLiteral("1000102"));
        // The helper made this number 1. The next episode is found by season and number, so it has
        // to be 3, the last of season 1, for the step into season 2.
        lastOfFirst.episodeNum = QStringLiteral("3");
        screen->series()._playEpisode(series, lastOfFirst);
        screen->playback()._onVideoEnded();
        QTRY_COMPARE_WITH_TIMEOUT(screen->playback().currentEpisode().value_or(Episode()).season, QStringLiteral("2"),
                                  startLimitMs);
        QCOMPARE(screen->playback().currentEpisode()->episodeNum, QStringLiteral("1"));

        Episode last = episode(QStringLiteral("1000104"), QStringLiteral("1000104"));
        last.season = QStringLiteral("2");
        last.episodeNum = QStringLiteral("2");
        screen->series()._playEpisode(series, last);
        // Connected before the end is reported, so the message cannot be missed.
        QSignalSpy success(screen.get(), &PlayerScreenState::successShown);
        // The wait is inside the capture because the end of the series is found only after events
        // have run, and its lines are logged then. A timeout leaves just the lambda, and the
        // checks below still run.
        const QStringList log = logDuring([&] {
            screen->playback()._onVideoEnded();
            QTRY_VERIFY_WITH_TIMEOUT(screen->playback().videoUrl().isEmpty(), startLimitMs);
        });
        QVERIFY(log.contains(QStringLiteral("🏁 Fim da série ou último episódio alcançado.")));
        // value(0) gives an empty default when nothing was emitted, so a missing message is a
        // failed comparison and not an access out of range.
        QCOMPARE(success.value(0).value(0).toString(), QStringLiteral("Fim da série"));
        QVERIFY(!screen->playback().isPreparing());
        QVERIFY(!screen->playback().currentSeries());
    }

    // Continue entries of episodes: a short saved position plays at once, a long one asks, and
    // "Recomeçar" starts at zero without asking again.
    void episodeContinueEntries()
    {
        // These entries name their series only by id, so a screen with a loaded catalogue is
        // needed to find it.
        const auto screen = startedScreen();
        screen->selectTab(2);
        // Playing before the series have arrived would test a failed lookup, not the entry.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().lists().allContentByType.value(ContentType::Series).isEmpty(), startLimitMs);
        const Entry base{{"id", "series_1_season_1_episode_2"}, {"type", "series"}, {"isEpisode", true},
                         {"seriesId", "1"}, {"season", "1"}, {"episodeNumber", "2"}};

        Entry shortEntry = base;
        // 25 seconds are below the length that is worth a question and the 95 further down are
        // above it; the test fixes no exact limit between them.
        shortEntry["savedPosition"] = 25;
        screen->playback()._playContent(shortEntry);
        QTRY_COMPARE_WITH_TIMEOUT(screen->playback().contentId(), QStringLiteral("series_1_season_1_episode_2"), startLimitMs);
        QVERIFY(!screen->continueQuestionOpen());
        // Clears the content id and the player, so that the next entry starts from an idle screen.
        screen->playback()._stopPlayer();

        Entry longEntry = base;
        longEntry["savedPosition"] = 95;
        screen->playback()._playContent(longEntry);
        QTRY_VERIFY_WITH_TIMEOUT(screen->continueQuestionOpen(), startLimitMs);
        screen->answerContinueQuestion(false);
        QVERIFY(!screen->continueQuestionOpen());
        QCOMPARE(screen->playback().startPosition(), seconds(0));
        QCOMPARE(screen->playback().contentId(), QStringLiteral("series_1_season_1_episode_2"));

        Entry unknown = base;
        // The id matches no series, which must end in a message to the user instead of playback.
        unknown["seriesId"] = "no such series";
        QSignalSpy errors(screen.get(), &PlayerScreenState::errorShown);
        screen->playback()._playContent(unknown);
        QTRY_COMPARE_WITH_TIMEOUT(errors.value(0).value(0).toString(), QStringLiteral("Série não encontrada"), startLimitMs);
    }

    void itemTapPlaysOrTogglesFullScreen()
    {
        const auto screen = startedScreen();
        QVERIFY(screen->catalogue().contentCount() > 1);
        const QStringList first = logDuring([&] { screen->handleItemTap(0); });
        QCOMPARE(screen->tvFocus().index(), 0);
        QVERIFY(first.filter(QStringLiteral("🔄 Conteúdo diferente (")).size() == 1);
        QVERIFY(!screen->playback().videoUrl().isEmpty());
        // The list area remembers the tapped row as its own, apart from the current focus index.
        QCOMPARE(screen->tvFocus().areaIndices()[2], 0);

        // A second tap on the item already playing does not start it again; it goes to full
        // screen, and a third tap comes back.
        const QStringList again = logDuring([&] { screen->handleItemTap(0); });
        QVERIFY(again.contains(QStringLiteral("✅ Mesmo conteúdo selecionado - Alternando tela cheia")));
        QVERIFY(screen->fullScreen().isFullScreen());
        QCOMPARE(screen->tvFocus().area(), 3);
        screen->handleItemTap(0);
        QVERIFY(!screen->fullScreen().isFullScreen());
        QCOMPARE(screen->tvFocus().area(), 2);

        const QString playing = screen->playback().videoUrl();
        // The count is one past the last valid row; such a tap must leave the playing address
        // alone.
        screen->handleItemTap(screen->catalogue().contentCount());
        QCOMPARE(screen->playback().videoUrl(), playing);
    }

    // Play/pause in full screen three times leaves one controls timer, restarted by the last press.
    void fullScreenControlsTimerIsSingle()
    {
        // Set before the screen is made, and short enough to wait out below.
        ScreenTimings::current().fullScreenControls = std::chrono::milliseconds(300);
        const auto screen = offlineScreen();
        screen->fullScreen()._enterFullScreen();
        for (int i = 0; i < 3; ++i)
            screen->fullScreen()._toggleFullScreenControls();
        QVERIFY(screen->fullScreen().controlsShown());
        // Connected after the controls are up, so that it counts only their disappearance.
        QSignalSpy redraws(&screen->fullScreen(), &FullScreenMode::controlsShownChanged);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->fullScreen().controlsShown(), 2000);
        // Longer than one full period of 300 ms, so a leftover timer would have fired by now and
        // any change it made would raise the count above 1.
        QTest::qWait(400);
        QCOMPARE(redraws.count(), 1);
    }
};

// Written out instead of using QTEST_MAIN because the preferences must be isolated before the
// application object exists and anything could open them. The return value is the number of failed
// tests, so 0 means success.
int main(int argc, char *argv[])
{
    isolatePreferences();
    QGuiApplication app(argc, argv);
    nameApplication();
    TestPlaybackFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playback_flow.moc"
