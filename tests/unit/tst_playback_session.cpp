#include "core/console_log.h"
#include "widgets/playback_session.h"

#include <QSignalSpy>
#include <QtTest>

using velmora::PlaybackSession;

// The component's rules without a player: reports go in, decisions come out as signals.
class TestPlaybackSession : public QObject
{
    Q_OBJECT

private:
    // A session opened on a first source, with a short start timer.
    static void open(PlaybackSession &session, const QString &url, double start)
    {
        session.setStartTimerInterval(20);
        session.setStartPosition(start);
        session.setUrl(url);
        session.reportOpened();
    }

private Q_SLOTS:
    void sameUrlDoesNotReopenOrSeek()
    {
        PlaybackSession session;
        QSignalSpy opens(&session, &PlaybackSession::openRequested);
        QSignalSpy seeks(&session, &PlaybackSession::seekRequested);
        open(session, "http://h/a.ts", 0);
        session.setStartPosition(125);
        session.setUrl("http://h/a.ts");
        session.reportDuration(300);
        session.reportPosition(1);
        QTest::qWait(60);
        QCOMPARE(opens.count(), 1);
        QCOMPARE(seeks.count(), 0);
    }

    void startPosition_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("durationKnown");
        QTest::addColumn<int>("expectedSeeks");
        QTest::addColumn<int>("expectedLogLines");
        QTest::addColumn<QString>("resumedAt");
        QTest::newRow("zero: nothing at all") << 0.0 << true << 0 << 0 << "";
        QTest::newRow("known duration: position report and timer both seek") << 125.0 << true << 2 << 1 << "0:02:05";
        QTest::newRow("never a duration (live): no seek") << 125.0 << false << 0 << 0 << "";
        // Of 600 s: a position in the last 5 s or past 95 % was watched to the end and plays from the start.
        QTest::newRow("last seconds: from the start") << 596.0 << true << 0 << 0 << "";
        QTest::newRow("past 95 %: from the start") << 571.0 << true << 0 << 0 << "";
        QTest::newRow("just before 95 %: resumes") << 569.0 << true << 2 << 1 << "0:09:29";
    }
    void startPosition()
    {
        QFETCH(double, start);
        QFETCH(bool, durationKnown);
        QFETCH(int, expectedSeeks);
        QFETCH(int, expectedLogLines);
        QFETCH(QString, resumedAt);
        PlaybackSession session;
        QSignalSpy seeks(&session, &PlaybackSession::seekRequested);
        QSignalSpy lines(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);
        open(session, "http://h/a.mp4", start);
        session.reportPosition(0.1); // before the duration: skipped
        QCOMPARE(seeks.count(), 0);
        if (durationKnown)
            session.reportDuration(600);
        session.reportPosition(0.2);
        session.reportPosition(0.3); // the position way fires once
        QTest::qWait(80);
        QCOMPARE(seeks.count(), expectedSeeks);
        for (const auto &seek : seeks)
            QCOMPARE(seek.at(0).toDouble(), start);
        QCOMPARE(lines.count(), expectedLogLines);
        if (expectedLogLines > 0)
            QCOMPARE(lines.at(0).at(0).toString(), QString("⏩ [VideoPlayerWidget] Retomando de ") + resumedAt);
    }

    void newSourceDisarmsPendingStartPosition()
    {
        PlaybackSession session;
        QSignalSpy seeks(&session, &PlaybackSession::seekRequested);
        open(session, "http://h/a.mp4", 125);
        open(session, "http://h/b.mp4", 0);
        session.reportDuration(600);
        session.reportPosition(1);
        QTest::qWait(60);
        QCOMPARE(seeks.count(), 0);
    }

    void oncePerSource_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("endedPerSource");
        QTest::newRow("on demand: ended once per source") << false << 1;
        QTest::newRow("live: never ended") << true << 0;
    }
    void oncePerSource()
    {
        QFETCH(bool, live);
        QFETCH(int, endedPerSource);
        PlaybackSession session;
        session.setLive(live);
        QSignalSpy initialized(&session, &PlaybackSession::initialized);
        QSignalSpy ended(&session, &PlaybackSession::ended);
        for (const QString url : {"http://h/a", "http://h/b"}) {
            session.setUrl(url);
            QVERIFY(!session.isInitialized());
            QVERIFY(!session.hasEnded());
            session.reportPlaying(false);
            session.reportPlaying(true);
            session.reportPlaying(true);
            session.reportCompleted();
            session.reportCompleted();
        }
        QCOMPARE(initialized.count(), 2);
        QCOMPARE(ended.count(), 2 * endedPerSource);
        QCOMPARE(session.hasEnded(), !live);
    }

    // The component keeps its player between sources: an empty URL stops the source and disarms a
    // pending start position, a stopped source reports nothing, and the same URL after the stop
    // is a new source that opens, initialises and ends once more.
    void stopThenSameUrlIsANewSource()
    {
        PlaybackSession session;
        QSignalSpy opens(&session, &PlaybackSession::openRequested);
        QSignalSpy stops(&session, &PlaybackSession::stopRequested);
        QSignalSpy seeks(&session, &PlaybackSession::seekRequested);
        QSignalSpy initialized(&session, &PlaybackSession::initialized);
        QSignalSpy ended(&session, &PlaybackSession::ended);
        for (int round = 1; round <= 2; ++round) {
            open(session, "http://h/a.mp4", 125);
            session.reportPlaying(true);
            session.reportCompleted();
            session.setUrl(QString());
            QCOMPARE(session.currentUrl(), QString());
            QVERIFY(!session.isInitialized());
            QVERIFY(!session.hasEnded());
            session.reportOpened();
            session.reportPlaying(true);
            session.reportCompleted();
            session.reportDuration(600);
            session.reportPosition(1);
            QCOMPARE(opens.count(), round);
            QCOMPARE(stops.count(), round);
            QCOMPARE(initialized.count(), round);
            QCOMPARE(ended.count(), round);
        }
        session.setUrl(QString());
        QCOMPARE(stops.count(), 2);
        QTest::qWait(60);
        QCOMPARE(seeks.count(), 0);
    }

    void errorsPassUnchanged()
    {
        PlaybackSession session;
        QSignalSpy errors(&session, &PlaybackSession::errorOccurred);
        session.reportError("loading failed");
        session.reportError("loading failed");
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors.at(1).at(0).toString(), QString("loading failed"));
    }
};

QTEST_MAIN(TestPlaybackSession)
#include "tst_playback_session.moc"
