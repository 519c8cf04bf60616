// The series flow built from its neighbours alone, without a screen: the real playback flow, personal
// lists (real preferences store in a temporary XDG_CONFIG_HOME) and episode chooser, over an
// in-memory playlist service, since the cases need episode answers and failures on demand.

#include "async_test.h"
#include "fake_playlist_service.h"
#include "playback_parts.h"
#include "screen_test_env.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/series/episode_chooser.h"
#include "screens/player/series/series_flow.h"
#include "screens/player/tv/tv_focus.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

Episode episode(const QString &season, const QString &number)
{
    Episode result;
    result.id = season + number;
    result.streamId = QStringLiteral("50") + season + number;
    result.season = season;
    result.episodeNum = number;
    result.title = QStringLiteral("Episódio %1x%2").arg(season, number);
    return result;
}

SeriesItem series()
{
    SeriesItem result;
    result.seriesId = QStringLiteral("7");
    result.name = QStringLiteral("Série 7");
    return result;
}

// A series flow and its neighbours, wired as the screen wires them.
struct SeriesAlone : PlaybackParts
{
    TvFocus tvFocus;
    EpisodeChooser chooser{playback, personalLists, tvFocus};
    CatalogueLists catalogue;
    SeriesFlow flow{{playback, personalLists, chooser, catalogue}};
    std::shared_ptr<FakePlaylistService> service = std::make_shared<FakePlaylistService>();

    SeriesAlone()
    {
        service->episodes = {episode("1", "1"), episode("1", "2"), episode("2", "1")};
        flow.useService(service);
        playback.useService(service);
        playback.handSeriesTo(flow);
        QObject::connect(&chooser, &EpisodeChooser::episodeChosen, &flow,
                         [this](const SeriesItem &item, const Episode &chosen) { flow._playEpisode(item, chosen); });
    }
};

} // namespace

class TestSeriesAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ScreenTimings::current().nextEpisodeDelay = std::chrono::milliseconds(10); }
    void init() { QSettings().clear(); }

    // The list shows loading from the request until the chooser closes; choosing plays the episode.
    void chooserOpensAndPlays()
    {
        SeriesAlone alone;
        QSignalSpy loading(&alone.flow, &SeriesFlow::loadingChanged);
        alone.playback._playContent(series());
        QTRY_VERIFY(alone.chooser.isOpen());
        QCOMPARE(alone.chooser.seasons(), (QStringList{"1", "2"}));
        QCOMPARE(loading.size(), 1);
        alone.chooser.playEpisode(1);
        QCOMPARE(alone.playback.videoUrl(), QStringLiteral("http://x/series/5012"));
        QCOMPARE(alone.playback.currentSeries().value_or(SeriesItem()).seriesId, QStringLiteral("7"));
        QTRY_COMPARE(loading.size(), 2);
        QCOMPARE(loading[1][0].toBool(), false);
    }

    // No usable episodes and a failed request both end the loading state and say why.
    void failuresAreAnnounced_data()
    {
        QTest::addColumn<bool>("requestFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("no episodes") << false << "Nenhum episódio válido encontrado para esta série";
        QTest::newRow("request fails") << true << "Erro ao carregar série: ";
    }
    void failuresAreAnnounced()
    {
        QFETCH(bool, requestFails);
        QFETCH(QString, message);
        SeriesAlone alone;
        alone.service->episodes.clear();
        alone.service->episodesFail = requestFails;
        QSignalSpy loading(&alone.flow, &SeriesFlow::loadingChanged);
        QSignalSpy errors(&alone.flow, &SeriesFlow::errorShown);
        QVERIFY(runTask(alone.flow._playSeriesContent(series())));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0][0].toString().startsWith(message));
        QCOMPARE(loading.last()[0].toBool(), false);
        QVERIFY(!alone.chooser.isOpen());
    }

    // A saved position asks first; each answer starts the episode where it says.
    void savedPositionAsksFirst_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<double>("start");
        QTest::newRow("continue") << true << 120.0;
        QTest::newRow("restart") << false << 0.0;
    }
    void savedPositionAsksFirst()
    {
        QFETCH(bool, resume);
        QFETCH(double, start);
        SeriesAlone alone;
        const Episode first = episode("1", "1");
        alone.playback.setPlayingEpisode(series(), first);
        alone.personalLists._saveToContinueWatching(first, std::chrono::seconds(120));
        std::optional<ContinueQuestion> asked;
        QObject::connect(&alone.flow, &SeriesFlow::continueQuestionAsked,
                         [&](const ContinueQuestion &question) { asked = question; });
        alone.flow._playEpisode(series(), first);
        QVERIFY(asked);
        QCOMPARE(asked->position, std::chrono::seconds(120));
        QVERIFY(alone.playback.videoUrl().isEmpty());
        resume ? asked->onContinue() : asked->onRestart();
        QCOMPARE(alone.playback.startPositionSeconds(), start);
        QCOMPARE(alone.playback.videoUrl(), QStringLiteral("http://x/series/5011"));
    }

    // A position in the end zone of the episode's length (its last 5 s, or past 95 %) was watched to
    // the end: the episode plays from its start without the question, from the chooser as from its
    // continue entry. Without a stored length the question comes as before.
    void endZonePlaysFromTheStart_data()
    {
        QTest::addColumn<bool>("fromContinueEntry");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("asks");
        for (const bool fromEntry : {false, true}) {
            const char *path = fromEntry ? "continue entry" : "chooser";
            QTest::addRow("%s, 37 s of 40 s", path) << fromEntry << 37 << 40 << false;
            QTest::addRow("%s, 35 s of 40 s", path) << fromEntry << 35 << 40 << false;
            QTest::addRow("%s, 34 s of 40 s", path) << fromEntry << 34 << 40 << true;
            QTest::addRow("%s, 95 %% of 1000 s", path) << fromEntry << 950 << 1000 << false;
            QTest::addRow("%s, 94 %% of 1000 s", path) << fromEntry << 940 << 1000 << true;
            QTest::addRow("%s, length unknown", path) << fromEntry << 37 << 0 << true;
        }
    }
    void endZonePlaysFromTheStart()
    {
        QFETCH(bool, fromContinueEntry);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(bool, asks);
        SeriesAlone alone;
        alone.catalogue.allContentByType.insert(ContentType::Series, SourceList(SeriesList{series()}));
        const Episode first = episode("1", "1");
        alone.playback.setPlayingEpisode(series(), first);
        const auto stored = length > 0 ? std::optional(std::chrono::milliseconds(length * 1000)) : std::nullopt;
        alone.personalLists._saveToContinueWatching(first, std::chrono::seconds(position), stored);
        const PersonalLists::Entry entry = alone.personalLists.continueWatchingByType().value(ContentType::Series).first();
        alone.playback.forgetSeries();
        std::optional<ContinueQuestion> asked;
        QObject::connect(&alone.flow, &SeriesFlow::continueQuestionAsked,
                         [&](const ContinueQuestion &question) { asked = question; });
        if (fromContinueEntry)
            QVERIFY(runTask(alone.flow._playSeriesFromContinueWatching(entry)));
        else
            alone.flow._playEpisode(series(), first);
        QCOMPARE(asked.has_value(), asks);
        if (asks)
            return;
        QCOMPARE(alone.playback.videoUrl(), QStringLiteral("http://x/series/5011"));
        QCOMPARE(alone.playback.startPositionSeconds(), 0.0);
    }

    // At an episode's end the next one plays, across seasons; after the last the player stops.
    void autoPlayFollowsTheSeries()
    {
        SeriesAlone alone;
        QSignalSpy notices(&alone.flow, &SeriesFlow::noticeShown);
        alone.flow._playEpisode(series(), episode("1", "2"));
        alone.playback._onVideoEnded();
        QTRY_COMPARE(alone.playback.currentEpisode().value_or(Episode()).id, QStringLiteral("21"));
        alone.playback._onVideoEnded();
        QTRY_VERIFY(alone.playback.videoUrl().isEmpty());
        QCOMPARE(notices.last()[0].toString(), QStringLiteral("Fim da série"));
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QGuiApplication app(argc, argv);
    nameApplication();
    TestSeriesAlone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_series_alone.moc"
