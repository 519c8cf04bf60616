// The desktop's media controls (MPRIS) of the real window against the demo provider, driven over
// the test's private session bus as playerctl or a sound menu would: the name is there while the
// main screen is, play/pause and stop follow the player, Next and Previous zap through the channels
// and step through a series' episodes, a movie describes itself with its cover as a cached file
// and its length, seeks move the real player, the volume reaches it, and Raise brings the window
// back. What plays is checked by the stream requests the demo provider saw.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "app/image_cache.h"
#include "core/clock.h"
#include "mpris_client.h"
#include "screen_driver.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/player_screen_state.h"
#include "widgets/video_player_widget.h"

#include <QDBusObjectPath>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
constexpr qint64 second = 1000000;
constexpr int archiveChannel = 3;  // the demo's channels 3, 6, 9, ... keep three days

} // namespace

class TestMediaControlsUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};
    MprisClient m_client;

    PlayerScreenState *state() const { return m_screen.state(); }
    VideoPlayerWidget *player() const { return m_screen.player(); }

    [[nodiscard]] const CurrentContent &list() const { return state()->catalogue().contentModel()->content(); }
    [[nodiscard]] QString idAt(int row) const { return _getContentId(list().at(row)); }
    [[nodiscard]] QString nameAt(int row) const { return _getContentName(list().at(row)); }
    [[nodiscard]] int streamRequests(const QString &kind, const QString &id) const
    {
        return m_demo.requestLog().filter(QStringLiteral("/%1/").arg(kind)).filter(QStringLiteral("/%1.").arg(id)).size();
    }

    [[nodiscard]] bool playRow(int row)
    {
        state()->handleItemTap(row);
        return m_screen.waitUntilPlaying() && state()->playback().contentId() == idAt(row);
    }

    // From the chooser of the series with two seasons (three episodes, then two).
    [[nodiscard]] bool playEpisode(int seasonRow, int episodeRow)
    {
        if (!m_screen.showTab(2))
            return false;
        state()->series()._playSeriesContent(m_screen.seriesNamed(DemoProvider::autoPlaySeriesId));
        if (!QTest::qWaitFor([this] { return state()->episodeChooser()->isOpen(); }, waitMs))
            return false;
        state()->episodeChooser()->selectSeason(seasonRow);
        state()->episodeChooser()->playEpisode(episodeRow);
        return m_screen.waitUntilPlaying();
    }

    [[nodiscard]] QString status() { return m_client.property(QStringLiteral("PlaybackStatus")).toString(); }
    [[nodiscard]] QString title() { return m_client.metadata().value(QStringLiteral("xesam:title")).toString(); }
    [[nodiscard]] qint64 position() { return m_client.property(QStringLiteral("Position")).toLongLong(); }
    [[nodiscard]] bool can(const char *capability) { return m_client.property(QString::fromLatin1(capability)).toBool(); }
    // The picture as the desktop gets it: a file URL of a file that is there.
    [[nodiscard]] bool artIsALocalFile()
    {
        const QUrl art(m_client.metadata().value(QStringLiteral("mpris:artUrl")).toString());
        return art.isLocalFile() && QFileInfo(art.toLocalFile()).isFile();
    }
    // Where the window's picture cache keeps the picture at this address.
    [[nodiscard]] QString cacheFileOf(const QString &address) const
    {
        auto *cache = dynamic_cast<CachedImageProvider *>(
            qmlEngine(state())->imageProvider(QString::fromLatin1(CachedImageProvider::name)));
        return cache ? cache->fileOf(QUrl(address)) : QString();
    }
    // Nothing handed to the desktop names the provider, the stream or the password.
    void expectNoAddressIn(const QVariantMap &metadata)
    {
        QVERIFY(!metadata.contains(QStringLiteral("xesam:url")));
        for (const QVariant &value : metadata) {
            const QString text = value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : value.toString();
            QVERIFY2(!text.contains(QLatin1String(DemoProvider::password)) && !text.contains(QLatin1String("http")),
                     qPrintable(text));
        }
    }
    bool callPlayer(const QString &method, const QVariantList &arguments = {})
    {
        return m_client.call(method, arguments).type() == QDBusMessage::ReplyMessage;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        // An episode that ends waits this long before the next starts: what plays next is what
        // the media controls asked for.
        ScreenTimings::current().nextEpisodeDelay = std::chrono::minutes(10);
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        QVERIFY(m_screen.showTab(0));
        QVERIFY(list().size() > 6);
    }

    void init()
    {
        m_client.changes.clear();
        m_client.seeks.clear();
        m_demo.clearRequestLog();
    }

    void cleanup()
    {
        // The last steps close the screen.
        if (!state())
            return;
        m_screen.stopWhatPlays();
        QVERIFY(m_screen.showTab(0));
    }

    void theNameIsOnTheBusWithTheScreen()
    {
        QVERIFY(m_client.nameOnBus());
        QCOMPARE(m_client.property(QStringLiteral("Identity"), QString::fromLatin1(MprisClient::rootInterface)).toString(),
                 QStringLiteral("Velmora Player"));
        QCOMPARE(status(), QStringLiteral("Stopped"));
        QVERIFY(!can("CanPlay"));
    }

    void methodsDriveThePlayback_data()
    {
        QTest::addColumn<bool>("pausedBefore");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("statusAfter");
        QTest::newRow("PlayPause pauses") << false << "PlayPause" << "Paused";
        QTest::newRow("PlayPause resumes") << true << "PlayPause" << "Playing";
        QTest::newRow("Pause") << false << "Pause" << "Paused";
        QTest::newRow("Play") << true << "Play" << "Playing";
        QTest::newRow("Stop") << false << "Stop" << "Stopped";
    }
    void methodsDriveThePlayback()
    {
        QFETCH(bool, pausedBefore);
        QFETCH(QString, method);
        QFETCH(QString, statusAfter);
        QVERIFY(playRow(1));
        player()->setPaused(pausedBefore);
        QTRY_COMPARE_WITH_TIMEOUT(status(), pausedBefore ? QStringLiteral("Paused") : QStringLiteral("Playing"), waitMs);
        m_client.changes.clear();
        QVERIFY(callPlayer(method));
        QTRY_COMPARE_WITH_TIMEOUT(status(), statusAfter, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.sawChange(QStringLiteral("PlaybackStatus"), statusAfter), waitMs);
        if (statusAfter == QLatin1String("Stopped"))
            QVERIFY(state()->playback().videoUrl().isEmpty());
        else
            QCOMPARE(player()->isPaused(), statusAfter == QLatin1String("Paused"));
    }

    // While a channel plays, Next and Previous zap; the description follows the channel, with
    // what is on air and its logo as a cached file.
    void nextAndPreviousZap_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("Next") << "Next" << 4;
        QTest::newRow("Previous") << "Previous" << 2;
    }
    void nextAndPreviousZap()
    {
        QFETCH(QString, method);
        QFETCH(int, expectedRow);
        QVERIFY(playRow(3));
        QTRY_COMPARE_WITH_TIMEOUT(title(), nameAt(3), waitMs);
        QVERIFY(can("CanGoNext") && can("CanGoPrevious"));
        QVERIFY(!can("CanSeek"));
        QVERIFY(callPlayer(method));
        const QString id = idAt(expectedRow);
        QTRY_VERIFY_WITH_TIMEOUT(streamRequests(QStringLiteral("live"), id) > 0, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), id, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(title(), nameAt(expectedRow), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.sawChange(QStringLiteral("Metadata"), m_client.metadata()), waitMs);

        QTRY_VERIFY_WITH_TIMEOUT(!state()->guide()->currentProgramView(id).isEmpty(), waitMs);
        const QString onAir = state()->guide()->currentProgramView(id).value(QStringLiteral("title")).toString();
        QTRY_COMPARE_WITH_TIMEOUT(m_client.metadata().value(QStringLiteral("xesam:album")).toString(), onAir, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(artIsALocalFile(), waitMs);
        expectNoAddressIn(m_client.metadata());
    }

    // A movie: its title, its cover handed over as the file of the picture cache (fetched into it
    // first when no view has shown it yet), and its length from the player.
    void movieDescribesItself_data()
    {
        QTest::addColumn<bool>("lastOfTheList");
        QTest::newRow("first movie") << false;
        QTest::newRow("a movie whose card was never built") << true;
    }
    void movieDescribesItself()
    {
        QFETCH(bool, lastOfTheList);
        QVERIFY(m_screen.showTab(1));
        const int row = lastOfTheList ? int(list().size()) - 1 : m_screen.rowOf(QString::number(DemoProvider::firstMovieId));
        QVERIFY(row >= 0);
        const QString cached = cacheFileOf(_getContentCover(list().at(row)));
        QVERIFY(!lastOfTheList || !QFileInfo::exists(cached));
        QVERIFY(playRow(row));
        QTRY_COMPARE_WITH_TIMEOUT(title(), nameAt(row), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.metadata().value(QStringLiteral("mpris:length")).toLongLong() > 0, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(artIsALocalFile(), waitMs);
        QCOMPARE(QUrl(m_client.metadata().value(QStringLiteral("mpris:artUrl")).toString()).toLocalFile(), cached);
        QVERIFY(can("CanSeek"));
        QVERIFY(!can("CanGoNext") && !can("CanGoPrevious"));
        expectNoAddressIn(m_client.metadata());
    }

    // A stream the provider does not have plays nothing, whatever was chosen.
    void aFailedStreamIsStopped()
    {
        QVERIFY(m_screen.showTab(1));
        state()->handleItemTap(m_screen.rowOf(QString::number(DemoProvider::missingMediaMovieId)));
        QTRY_VERIFY_WITH_TIMEOUT(state()->playback().hasFailed(), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Stopped"), waitMs);
        QVERIFY(!can("CanPlay"));
        QTRY_VERIFY_WITH_TIMEOUT(m_client.sawChange(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")), waitMs);
    }

    // Seek goes from where the player is, SetPosition to a place of the track that plays; both
    // move the real player and tell the desktop where it went.
    void seeksMoveThePlayer()
    {
        QVERIFY(m_screen.showTab(1));
        QVERIFY(playRow(m_screen.rowOf(QString::number(DemoProvider::firstMovieId))));
        QVERIFY(callPlayer(QStringLiteral("Pause")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), waitMs);
        const qint64 start = position();
        QVERIFY(callPlayer(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(10 * second))}));
        QTRY_VERIFY_WITH_TIMEOUT(position() >= start + 9 * second, waitMs);
        QTRY_COMPARE(m_client.seeks.size(), 1);

        const QVariant track = m_client.metadata().value(QStringLiteral("mpris:trackid"));
        QVERIFY(callPlayer(QStringLiteral("SetPosition"), {track, QVariant::fromValue(qlonglong(30 * second))}));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(position() - 30 * second) < second, waitMs);
        QTRY_COMPARE(m_client.seeks, QList<qlonglong>({start + 10 * second, 30 * second}));

        // A seek in the player itself (its keys, its seek bar) is told to the desktop once landed.
        player()->seekTo(50);
        QTRY_COMPARE_WITH_TIMEOUT(m_client.seeks.size(), 3, waitMs);
        QVERIFY(qAbs(m_client.seeks.last() - 50 * second) < 2 * second);
        QTest::qWait(200);
        QCOMPARE(m_client.seeks.size(), 3);
    }

    // A past programme from the archive is the channel at another time: it can be sought, and its
    // track is not the live channel's.
    void aPastProgrammeCanBeSought()
    {
        const int row = m_screen.rowOf(QString::number(archiveChannel));
        QVERIFY(row >= 0);
        const QDateTime now = Clock::now();
        state()->playback().playCatchup(std::get<Channel>(list().at(row)), {now.addSecs(-7200), now.addSecs(-3600), now},
                                        QStringLiteral("Programa"));
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.requestLog().filter(QStringLiteral("/timeshift/")).size() > 0, waitMs);
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(can("CanSeek"), waitMs);
        QVERIFY(m_client.metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path().startsWith(
            QStringLiteral("/io/github/velmora/Player/track/catchup/%1_20").arg(archiveChannel)));
        QVERIFY(title().endsWith(QStringLiteral("Programa")));
        QVERIFY(callPlayer(QStringLiteral("Pause")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->isPaused(), waitMs);
        const qint64 start = position();
        QVERIFY(callPlayer(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(5 * second))}));
        QTRY_VERIFY_WITH_TIMEOUT(position() >= start + 4 * second, waitMs);
        expectNoAddressIn(m_client.metadata());
    }

    void volumeReachesThePlayer_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("percent");
        QTest::newRow("low") << 0.3 << 30;
        QTest::newRow("three quarters") << 0.75 << 75;
    }
    void volumeReachesThePlayer()
    {
        QFETCH(double, volume);
        QFETCH(int, percent);
        QVERIFY(playRow(0));
        QVERIFY(m_client.setProperty(QStringLiteral("Volume"), volume));
        QTRY_COMPARE_WITH_TIMEOUT(player()->volume(), percent, waitMs);
        QCOMPARE(m_client.property(QStringLiteral("Volume")).toDouble(), volume);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.sawChange(QStringLiteral("Volume"), volume), waitMs);
    }

    // Next and Previous step through the series in auto-play's order, across seasons; there is
    // no previous before the first episode. The series is the album, its cover the picture.
    void nextAndPreviousStepThroughEpisodes_data()
    {
        QTest::addColumn<int>("seasonRow");
        QTest::addColumn<int>("episodeRow");
        QTest::addColumn<bool>("canGoPrevious");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next into the next season") << 0 << 2 << true << "Next" << "S02E01";
        QTest::newRow("previous") << 0 << 1 << true << "Previous" << "S01E01";
        QTest::newRow("previous into the season before") << 1 << 0 << true << "Previous" << "S01E03";
        QTest::newRow("none before the first") << 0 << 0 << false << "Next" << "S01E02";
    }
    void nextAndPreviousStepThroughEpisodes()
    {
        QFETCH(int, seasonRow);
        QFETCH(int, episodeRow);
        QFETCH(bool, canGoPrevious);
        QFETCH(QString, method);
        QFETCH(QString, expected);
        QVERIFY(playEpisode(seasonRow, episodeRow));
        QCOMPARE(m_client.metadata().value(QStringLiteral("xesam:album")).toString(),
                 m_screen.seriesNamed(DemoProvider::autoPlaySeriesId).name);
        QCOMPARE(can("CanGoPrevious"), canGoPrevious);
        QVERIFY(can("CanGoNext"));
        QVERIFY(callPlayer(method));
        QTRY_VERIFY_WITH_TIMEOUT(state()->playback().title().contains(expected), waitMs);
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(title().contains(expected), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(artIsALocalFile(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.metadata().value(QStringLiteral("mpris:length")).toLongLong() > 0, waitMs);
    }

    void theLastEpisodeHasNoNext()
    {
        QVERIFY(playEpisode(1, 1));
        QVERIFY(!can("CanGoNext"));
        QVERIFY(can("CanGoPrevious"));
    }

    // Another window took the keyboard; Raise gives it back to the player's window.
    void raiseActivatesTheWindow()
    {
        QWindow other;
        other.resize(200, 200);
        other.show();
        other.requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(other.isActive(), waitMs);
        QVERIFY(!m_screen.window()->isActive());
        QVERIFY(m_client.call(QStringLiteral("Raise"), {}, QString::fromLatin1(MprisClient::rootInterface)).type()
                == QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.window()->isActive(), waitMs);
    }

    // The name goes with the screen at logout and comes back with the next one.
    void theNameFollowsTheScreen()
    {
        state()->logout();
        QTRY_VERIFY_WITH_TIMEOUT(!state(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_client.nameOnBus(), waitMs);
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        QVERIFY(m_client.nameOnBus());
        QVERIFY(m_screen.showTab(0));
        QVERIFY(playRow(0));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Playing"), waitMs);
    }

    // Quit closes the window the way its close button does.
    void quitClosesTheWindow()
    {
        QVERIFY(m_client.call(QStringLiteral("Quit"), {}, QString::fromLatin1(MprisClient::rootInterface)).type()
                == QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen.window()->isVisible(), waitMs);
        m_app.close();
        QVERIFY(!m_client.nameOnBus());
    }
};

QTEST_MAIN(TestMediaControlsUi)
#include "tst_media_controls_ui.moc"
