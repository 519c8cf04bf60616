// The media controls on the test's private session bus, driven by a client on its own connection
// as a desktop would, over a host whose state the test sets: which name and object they serve,
// what they announce for each kind of item, the track ids, how changes are announced, and that
// methods, seeks and the volume reach the host within their limits.

#include "fake_media_host.h"
#include "mpris_client.h"
#include "platform/media_controls.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QtTest>

#include <algorithm>

using namespace velmora;

namespace {

// Microseconds, the unit of lengthUs and of the positions and offsets sent to the controls, so 40
// * second is 40000000.
constexpr qint64 second = 1000000;

// Gives the same title and 40-second length whatever the kind. Rows that expect no length or no
// title therefore show that the kind decides what is announced, not a gap in the track.
MediaTrack trackOf(MediaKind kind, const QString &id = QStringLiteral("100001"))
{
    return {.kind = kind, .id = id, .title = QStringLiteral("Filme 1"), .lengthUs = 40 * second};
}

QString root()
{
    return QString::fromLatin1(MprisClient::rootInterface);
}

} // namespace

// One controls object and one client serve the whole run, so state carries over between tests and
// init() has to undo it. Tests write m_host.current directly: property reads see the new state at
// once, while change signals need follow() and a turn of the event loop.
class TestMediaControls : public QObject
{
    Q_OBJECT
    FakeMediaHost m_host;
    // Stays below m_host: members are built in the order declared and destroyed in reverse, so the
    // host exists before the controls that are given it and outlives them.
    MediaControls m_controls{m_host};
    MprisClient m_client;

    // Replaces the track alone: paused, volume and full screen keep their values. It does not call
    // follow(), so a test that waits for change signals has to do so itself.
    void play(MediaKind kind)
    {
        m_host.current.track = trackOf(kind);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before open() so that a missing bus is told apart from a name that cannot be
        // taken. If either check fails, Qt Test runs none of the test functions.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(m_controls.open());
    }

    void init()
    {
        // Has to succeed on controls that are already open, as they are right after
        // initTestCase(). It also recovers from a test that stopped halfway with the controls
        // closed, which would otherwise fail the tests after it.
        QVERIFY(m_controls.open());
        m_host.current = {};
        m_host.position = 0;
        m_host.calls.clear();
        m_client.changes.clear();
        m_client.seeks.clear();
    }

    void servesTheNameAndTheRootInterface()
    {
        QVERIFY(m_client.nameOnBus());
        QCOMPARE(m_client.property(QStringLiteral("Identity"), root()).toString(), QStringLiteral("Velmora Player"));
        QCOMPARE(m_client.property(QStringLiteral("DesktopEntry"), root()).toString(), QStringLiteral("io.github.velmora.Player"));
        QCOMPARE(m_client.property(QStringLiteral("CanRaise"), root()).toBool(), true);
        QCOMPARE(m_client.property(QStringLiteral("CanQuit"), root()).toBool(), true);
        QCOMPARE(m_client.property(QStringLiteral("HasTrackList"), root()).toBool(), false);
        QCOMPARE(m_client.property(QStringLiteral("SupportedUriSchemes"), root()).toStringList(), QStringList());
        // Read with nothing playing, since init() emptied the host's state: CanControl holds
        // without a track, while CanPlay and CanPause do not.
        QCOMPARE(m_client.property(QStringLiteral("CanControl")).toBool(), true);
        QCOMPARE(m_client.property(QStringLiteral("Rate")).toDouble(), 1.0);
    }

    // Closed, the name leaves the bus; opened again (the next screen), it is back.
    void closingReleasesTheName()
    {
        m_controls.close();
        QVERIFY(!m_client.nameOnBus());
        QVERIFY(m_controls.open());
        QVERIFY(m_client.nameOnBus());
    }

    // Another program holding the name keeps it; this one says so on its category and goes on.
    void aTakenNameIsLoggedNotFatal()
    {
        // Frees the name first; while the controls own it, the registration by the other
        // connection below would be refused.
        m_controls.close();
        // A bus name belongs to a connection, not to a process, so a second connection can stand
        // in for another program.
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
        QVERIFY(other.registerService(QString::fromLatin1(MediaControls::serviceName)));
        // Must come before open(), which logs the line. The test also fails if no such message
        // arrives.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("media controls unavailable, the name .* is taken")));
        QVERIFY(!m_controls.open());
        QVERIFY(!m_controls.isOpen());
        // On controls that failed to open, follow() must do no harm, as the player goes on
        // reporting its changes.
        m_controls.follow();
        QVERIFY(other.unregisterService(QString::fromLatin1(MediaControls::serviceName)));
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
        // D-Bus can queue a request for a taken name and hand the name over once its owner lets
        // go. That the name is free here shows that the failed open() left no such request behind.
        QVERIFY(!m_client.nameOnBus());
        QVERIFY(m_controls.open());
    }

    // The canPlay column is compared four times: with CanPlay, CanPause, CanSetFullscreen and the
    // presence of a title.
    void capabilitiesFollowWhatPlays_data()
    {
        QTest::addColumn<MediaKind>("kind");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canPlay");
        QTest::addColumn<bool>("canSeek");
        QTest::addColumn<bool>("hasLength");
        QTest::newRow("nothing") << MediaKind::Nothing << false << "Stopped" << false << false << false;
        QTest::newRow("live channel") << MediaKind::Live << false << "Playing" << true << false << false;
        QTest::newRow("live channel paused") << MediaKind::Live << true << "Paused" << true << false << false;
        // A past programme takes seeks but announces no length, although its track carries 40
        // seconds like the others.
        QTest::newRow("past programme") << MediaKind::Catchup << false << "Playing" << true << true << false;
        QTest::newRow("movie") << MediaKind::Movie << false << "Playing" << true << true << true;
        QTest::newRow("episode paused") << MediaKind::Episode << true << "Paused" << true << true << true;
    }
    void capabilitiesFollowWhatPlays()
    {
        QFETCH(MediaKind, kind);
        QFETCH(bool, paused);
        QFETCH(QString, status);
        QFETCH(bool, canPlay);
        QFETCH(bool, canSeek);
        QFETCH(bool, hasLength);
        play(kind);
        // Set on the host without follow(): the reads below must fetch the present state, not the
        // one last announced.
        m_host.current.paused = paused;
        QCOMPARE(m_client.property(QStringLiteral("PlaybackStatus")).toString(), status);
        QCOMPARE(m_client.property(QStringLiteral("CanPlay")).toBool(), canPlay);
        QCOMPARE(m_client.property(QStringLiteral("CanPause")).toBool(), canPlay);
        QCOMPARE(m_client.property(QStringLiteral("CanSeek")).toBool(), canSeek);
        QCOMPARE(m_client.property(QStringLiteral("CanSetFullscreen"), root()).toBool(), canPlay);
        // Looks for the key itself, because a length of 0 would tell a client something other than
        // no length.
        QCOMPARE(m_client.metadata().contains(QStringLiteral("mpris:length")), hasLength);
        QCOMPARE(m_client.metadata().contains(QStringLiteral("xesam:title")), canPlay);
    }

    // The path is a fixed prefix, the kind and the escaped id. D-Bus allows only ASCII letters,
    // digits and underscores between the slashes of a path, so each other byte of the id's UTF-8
    // form becomes an underscore and two hex digits.
    void trackIdNamesTheItem_data()
    {
        QTest::addColumn<MediaKind>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        const QString prefix = QStringLiteral("/io/github/velmora/Player/track/");
        QTest::newRow("movie") << MediaKind::Movie << "100001" << prefix + "movie/100001";
        QTest::newRow("channel") << MediaKind::Live << "7" << prefix + "live/7";
        // The underscore is byte 5f and becomes _5f. Left as it is, the ids "a/b" and "a_2fb"
        // would both give a_2fb, and two items would share one path.
        QTest::newRow("underscores are escaped too") << MediaKind::Episode << "series_1_season_2"
                                                     << prefix + "episode/series_5f1_5fseason_5f2";
        // The escape works on bytes, not characters: the slash is 2f, while ç takes two bytes, c3
        // a7, and ã another two, c3 a3.
        QTest::newRow("slashes and accents") << MediaKind::Live << "a/ção" << prefix + "live/a_2f_c3_a7_c3_a3o";
        QTest::newRow("past programme") << MediaKind::Catchup << "7 01/01 10:00" << prefix + "catchup/7_2001_2f01_2010_3a00";
        // An empty path element is not valid, so a lone underscore stands for it. No real id can
        // give the same, since an escaped underscore is followed by two hex digits.
        QTest::newRow("no id") << MediaKind::Movie << "" << prefix + "movie/_";
        // The path MPRIS reserves for having no track; it lies outside the program's own prefix.
        QTest::newRow("nothing plays") << MediaKind::Nothing << "" << "/org/mpris/MediaPlayer2/TrackList/NoTrack";
    }
    void trackIdNamesTheItem()
    {
        QFETCH(MediaKind, kind);
        QFETCH(QString, id);
        QFETCH(QString, path);
        m_host.current.track = trackOf(kind, id);
        // Sent as a plain string, the id would not convert to QDBusObjectPath and the path would
        // come out empty, so this checks the D-Bus type as well as the text.
        QCOMPARE(m_client.metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), path);
    }

    // The picture is a local file; the stream's address is never part of it.
    void metadataDescribesTheItem()
    {
        m_host.current.track = {.kind = MediaKind::Episode, .id = QStringLiteral("e1"), .title = QStringLiteral("Episódio 1"),
                                .album = QStringLiteral("Série 1"), .artFile = QStringLiteral("/tmp/cache/images/ab12"),
                                .lengthUs = 6 * second};
        const QVariantMap metadata = m_client.metadata();
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Episódio 1"));
        QCOMPARE(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Série 1"));
        // The host gives a plain path in artFile; clients expect an address, so the controls add
        // the file scheme.
        QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")).toString(), QStringLiteral("file:///tmp/cache/images/ab12"));
        QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 6 * second);
        QVERIFY(!metadata.contains(QStringLiteral("xesam:url")));
    }

    // However many changes one turn of the event loop brings, each interface announces them once,
    // with only what changed; a turn that changed nothing announces nothing.
    void changesOfOneTurnGoOutTogether()
    {
        m_controls.follow();
        QTRY_COMPARE(m_client.changes.size(), 0);
        play(MediaKind::Movie);
        m_controls.follow();
        m_host.current.volume = 0.5;
        m_controls.follow();
        m_host.current.fullScreen = true;
        m_controls.follow();
        // The three follow() calls above ran before the event loop got its turn, so they must
        // merge into one signal for each of the two interfaces. Sent at once, they would come to
        // more than 2.
        QTRY_COMPARE(m_client.changes.size(), 2);
        // Nothing has changed since the last signals, so this call may add nothing; the pause that
        // follows in the same turn accounts for the third signal.
        m_controls.follow();
        m_host.current.paused = true;
        m_controls.follow();
        QTRY_COMPARE(m_client.changes.size(), 3);

        QCOMPARE(m_client.changes.at(0).interface, root());
        // QVariantMap returns its keys sorted, so the expected names stand in alphabetical order.
        // CanSetFullscreen is among them because a track now plays, which it did not before.
        QCOMPARE(m_client.changes.at(0).properties.keys(), QStringList({"CanSetFullscreen", "Fullscreen"}));
        QCOMPARE(m_client.changes.at(1).interface, QString::fromLatin1(MprisClient::playerInterface));
        QCOMPARE(m_client.changes.at(1).properties.keys(),
                 QStringList({"CanPause", "CanPlay", "CanSeek", "Metadata", "PlaybackStatus", "Volume"}));
        QCOMPARE(m_client.changes.at(1).properties.value("PlaybackStatus").toString(), QStringLiteral("Playing"));
        QCOMPARE(m_client.changes.at(1).properties.value("Metadata").toMap().value("xesam:title").toString(),
                 QStringLiteral("Filme 1"));
        // Pausing leaves CanPlay, CanSeek and the metadata as they were, so the status must travel
        // alone.
        QCOMPARE(m_client.changes.at(2).properties,
                 QVariantMap({{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}}));
    }

    // The last column is the word the fake host writes into its list of calls when the request
    // arrives.
    void methodsReachTheHost_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("call");
        const QString player = QString::fromLatin1(MprisClient::playerInterface);
        QTest::newRow("Play") << player << "Play" << "play";
        QTest::newRow("Pause") << player << "Pause" << "pause";
        QTest::newRow("PlayPause") << player << "PlayPause" << "playPause";
        QTest::newRow("Stop") << player << "Stop" << "stop";
        QTest::newRow("Next") << player << "Next" << "next";
        QTest::newRow("Previous") << player << "Previous" << "previous";
        QTest::newRow("Raise") << root() << "Raise" << "raise";
        QTest::newRow("Quit") << root() << "Quit" << "quit";
    }
    void methodsReachTheHost()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QString, call);
        play(MediaKind::Live);
        QCOMPARE(m_client.call(method, {}, interface).type(), QDBusMessage::ReplyMessage);
        // Compares the whole list, so a method that reached the host twice, or reached another
        // function too, would fail. No wait is needed: the host has been called by the time the
        // reply is in.
        QCOMPARE(m_host.calls, QStringList({call}));
    }

    // Full screen is there for something that plays.
    void fullScreenNeedsATrack()
    {
        // Nothing plays yet. The write is answered without an error but must not reach the host,
        // so the single call expected at the end belongs to the second write.
        QVERIFY(m_client.setProperty(QStringLiteral("Fullscreen"), true, root()));
        play(MediaKind::Movie);
        QVERIFY(m_client.setProperty(QStringLiteral("Fullscreen"), true, root()));
        QCOMPARE(m_host.calls, QStringList({"fullScreen on"}));
    }

    // The track is 40 seconds long and the target is position plus offset: 10 + 5 gives 15, 3 - 10
    // gives -7 and is raised to 0, and 38 + 5 gives 43, which lies past the end and asks for the
    // next item with no Seeked signal.
    void seekMovesWithinTheTrack_data()
    {
        QTest::addColumn<MediaKind>("kind");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<qlonglong>>("seeks");
        QTest::newRow("forward") << MediaKind::Movie << 10 * second << 5 * second
                                 << QStringList({"seekTo 15000000"}) << QList<qlonglong>{15 * second};
        QTest::newRow("back past the start") << MediaKind::Episode << 3 * second << -10 * second
                                             << QStringList({"seekTo 0"}) << QList<qlonglong>{0};
        QTest::newRow("past the end goes on") << MediaKind::Movie << 38 * second << 5 * second
                                              << QStringList({"next"}) << QList<qlonglong>{};
        QTest::newRow("past programme") << MediaKind::Catchup << 0LL << 30 * second
                                        << QStringList({"seekTo 30000000"}) << QList<qlonglong>{30 * second};
        // The target of 15 seconds would fit the length the track carries, so it is the kind that
        // stops the seek. The call is still answered normally.
        QTest::newRow("live is not sought") << MediaKind::Live << 10 * second << 5 * second << QStringList()
                                            << QList<qlonglong>{};
    }
    void seekMovesWithinTheTrack()
    {
        QFETCH(MediaKind, kind);
        QFETCH(qint64, position);
        QFETCH(qint64, offset);
        QFETCH(QStringList, calls);
        QFETCH(QList<qlonglong>, seeks);
        play(kind);
        m_host.position = position;
        QCOMPARE(m_client.call(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(offset))}).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(m_host.calls, calls);
        // Seeked, when it comes, is on its way before the answer. Compared element by element: two
        // empty QLists compare through memcmp of null pointers, which the sanitized build rejects.
        QTRY_VERIFY(std::ranges::equal(m_client.seeks, seeks));
    }

    // Unlike Seek, SetPosition does not pull a bad target into range: 41 seconds in a track of 40,
    // or -1 microsecond, is ignored and still gets a normal reply.
    void setPositionNeedsTheTrackThatPlays_data()
    {
        QTest::addColumn<QString>("trackId");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QStringList>("calls");
        const QString playing = QStringLiteral("/io/github/velmora/Player/track/movie/100001");
        QTest::newRow("the track that plays") << playing << 20 * second << QStringList({"seekTo 20000000"});
        // A client may still hold the id of an earlier item; its position must not be applied to
        // the one that plays now.
        QTest::newRow("another track") << QStringLiteral("/io/github/velmora/Player/track/movie/9") << 20 * second
                                       << QStringList();
        QTest::newRow("past its end") << playing << 41 * second << QStringList();
        QTest::newRow("before its start") << playing << -1LL << QStringList();
    }
    void setPositionNeedsTheTrackThatPlays()
    {
        QFETCH(QString, trackId);
        QFETCH(qint64, position);
        QFETCH(QStringList, calls);
        play(MediaKind::Movie);
        const QDBusMessage reply = m_client.call(QStringLiteral("SetPosition"),
                                                 {QVariant::fromValue(QDBusObjectPath(trackId)), QVariant::fromValue(qlonglong(position))});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_host.calls, calls);
    }

    void volumeIsHeldBetweenSilenceAndFull_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("set");
        QTest::newRow("a quarter") << 0.25 << 0.25;
        QTest::newRow("above full") << 1.5 << 1.0;
        QTest::newRow("below silence") << -0.5 << 0.0;
    }
    // Runs with no track, since init() cleared it: the volume can be set while nothing plays,
    // which full screen cannot.
    void volumeIsHeldBetweenSilenceAndFull()
    {
        QFETCH(double, asked);
        QFETCH(double, set);
        QVERIFY(m_client.setProperty(QStringLiteral("Volume"), asked));
        // QString::arg writes a double in its shortest form, so the limit 1.0 is expected as
        // "setVolume 1". The value must already be limited when the host gets it.
        QCOMPARE(m_host.calls, QStringList({QStringLiteral("setVolume %1").arg(set)}));
        QCOMPARE(m_client.property(QStringLiteral("Volume")).toDouble(), set);
    }
};

// Needs an event loop for D-Bus but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestMediaControls)
#include "tst_media_controls.moc"
