// The playback flow built from its neighbours alone, without a screen: a real preferences store
// (temporary XDG_CONFIG_HOME), a real guide over a test host, and the real Xtream service, which
// makes stream URLs without the network. The series flow is a recording fake: the real one needs
// the screen, the chooser and HTTP, and here only what playback hands over to it matters.

#include "playback_parts.h"
#include "screen_test_env.h"
#include "screens/player/common/screen_timings.h"
#include "services/playlist_factory.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(velmora::ContentItem)

using namespace velmora;
using Entry = nlohmann::ordered_json;

namespace {

SeriesItem series(const QString &id)
{
    SeriesItem result;
    result.seriesId = id;
    result.name = QStringLiteral("Série ") + id;
    return result;
}

// Records what playback hands over; knows one series, 7.
class RecordingSeriesFlow : public SeriesHandOver
{
public:
    mutable QStringList calls;  // asking is recorded too

    std::optional<SeriesItem> findSeries(const QString &id) const override
    {
        calls << QStringLiteral("findSeries(%1)").arg(id);
        return id == QLatin1String("7") ? std::optional(series(id)) : std::nullopt;
    }
    void playSeries(const SeriesItem &item) override { calls << QStringLiteral("playSeries(%1)").arg(item.seriesId); }
    void resumeEpisode(const Entry &entry) override
    {
        calls << QStringLiteral("resumeEpisode(%1)").arg(QString::fromStdString(entry.value("seriesId", "")));
    }
    void playNextEpisode() override { calls << QStringLiteral("playNextEpisode"); }
};

// A flow and its neighbours, made as the screen makes them.
struct Playback : PlaybackParts
{
    RecordingSeriesFlow seriesFlow;
    PlaybackFlow &flow = playback;

    explicit Playback(bool withService = true)
    {
        flow.handSeriesTo(seriesFlow);
        if (withService)
            flow.useService(PlaylistFactory::createService(QStringLiteral("xtream"), QStringLiteral("http://127.0.0.1:9"),
                                                           QStringLiteral("u"), QStringLiteral("p")));
    }
};

} // namespace

class TestPlaybackAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ScreenTimings::current().nextEpisodeDelay = std::chrono::milliseconds(10); }

    void init() { QSettings().clear(); }

    // Series, and entries that name one, go to the series flow; an entry whose series is unknown
    // plays as a plain entry.
    void seriesAreHandedOver_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("playsHere");
        QTest::newRow("series record") << ContentItem(series(QStringLiteral("9"))) << QStringList{"playSeries(9)"} << false;
        QTest::newRow("series entry") << ContentItem(Entry{{"id", "7"}, {"type", "series"}})
                                      << QStringList{"findSeries(7)", "playSeries(7)"} << false;
        QTest::newRow("episode entry")
            << ContentItem(Entry{{"id", "e1"}, {"type", "series"}, {"isEpisode", true}, {"episodeNumber", "2"}, {"seriesId", "7"}})
            << QStringList{"resumeEpisode(7)"} << false;
        QTest::newRow("unknown series") << ContentItem(Entry{{"id", "99"}, {"type", "series"}})
                                        << QStringList{"findSeries(99)"} << true;
        QTest::newRow("movie") << ContentItem(Entry{{"id", "5"}, {"type", "movie"}}) << QStringList() << true;
    }
    void seriesAreHandedOver()
    {
        QFETCH(ContentItem, item);
        QFETCH(QStringList, calls);
        QFETCH(bool, playsHere);
        Playback playback;
        playback.flow._playContent(item);
        QCOMPARE(playback.seriesFlow.calls, calls);
        QCOMPARE(!playback.flow.videoUrl().isEmpty(), playsHere);
    }

    // Without a service there is no URL: the failure goes to the screen, after the start that
    // cleared the previous one.
    void failureIsAnnounced()
    {
        Playback playback(false);
        QSignalSpy starting(&playback.flow, &PlaybackFlow::playbackStarting);
        QSignalSpy failed(&playback.flow, &PlaybackFlow::playbackFailed);
        playback.flow._playContent(Entry{{"id", "5"}, {"type", "movie"}});
        QCOMPARE(starting.size(), 1);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("Erro ao reproduzir: Exception: URL do conteúdo não encontrada"));
        QVERIFY(!playback.flow.isPreparing());
    }

    // The end of an episode marks it watched and asks for the next one after the delay; once the
    // screen is gone, the delay passes without asking.
    void episodeEndAsksForTheNext_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("screen shown") << false;
        QTest::newRow("screen closed") << true;
    }
    void episodeEndAsksForTheNext()
    {
        QFETCH(bool, closed);
        Playback playback;
        Episode episode;
        episode.id = QStringLiteral("e1");
        episode.streamId = QStringLiteral("1000100");
        episode.season = QStringLiteral("1");
        episode.episodeNum = QStringLiteral("3");
        playback.flow.setPlayingEpisode(series(QStringLiteral("7")), episode);
        playback.flow._startPlaybackWithPosition(episode, std::chrono::seconds(0));
        playback.flow._onVideoEnded();
        QVERIFY(playback.personalLists._isWatched(QStringLiteral("series_7_season_1_episode_3")));
        if (closed)
            playback.flow.close();
        QTest::qWait(50);
        QCOMPARE(playback.seriesFlow.calls, closed ? QStringList() : QStringList{"playNextEpisode"});
    }

    // A stop in full screen leaves it, and the controls still show for the next item; once the screen
    // is gone they no longer do.
    void fullScreenControlsOutliveAStop_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("stopped") << false;
        QTest::newRow("screen closed") << true;
    }
    void fullScreenControlsOutliveAStop()
    {
        QFETCH(bool, closed);
        Playback playback;
        playback.flow._playContent(Entry{{"id", "5"}, {"type", "movie"}});
        playback.fullScreen._enterFullScreen();
        playback.flow._stopPlayer();
        QVERIFY(!playback.fullScreen.isFullScreen());
        if (closed)
            playback.fullScreen.close();
        playback.fullScreen._toggleFullScreenControls();
        QCOMPARE(playback.fullScreen.controlsShown(), !closed);
    }

    // Stopping tells the screen, which puts the focus back on the list.
    void stopIsAnnounced()
    {
        Playback playback;
        QSignalSpy stopped(&playback.flow, &PlaybackFlow::playerStopped);
        playback.flow._playContent(Entry{{"id", "5"}, {"type", "movie"}});
        playback.flow._stopPlayer();
        QCOMPARE(stopped.size(), 1);
        QVERIFY(playback.flow.videoUrl().isEmpty());
        QCOMPARE(playback.flow.contentType(), ContentType::None);
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QGuiApplication app(argc, argv);
    nameApplication();
    TestPlaybackAlone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playback_alone.moc"
