/*
 * Runs velmora::WakeLock against a fake screen saver on the session bus. The functions run in the
 * order they are declared: the first one runs before the fake is registered, registerScreenSaver
 * then puts it on the bus, and the rest rely on it and clear its shared list of calls before they
 * start.
 */
#include "fake_screen_saver.h"
#include "platform/wake_lock.h"

#include <QSignalSpy>
#include <QtTest>

class TestWakeLock : public QObject
{
    Q_OBJECT
    FakeScreenSaver m_screenSaver;

private Q_SLOTS:
    void missingServiceIsHarmless()
    {
        velmora::WakeLock lock;
        lock.enable();
        QTest::qWait(300);
        QVERIFY(lock.isActive());
        QCOMPARE(lock.cookie(), 0u);
        lock.disable();
    }

    void registerScreenSaver() { QVERIFY(m_screenSaver.registerOnSessionBus()); }

    void inhibitsWhileActive()
    {
        m_screenSaver.calls.clear();
        velmora::WakeLock lock;
        QSignalSpy cookies(&lock, &velmora::WakeLock::cookieChanged);
        lock.enable();
        lock.enable();
        QTRY_COMPARE(lock.cookie(), 42u);
        lock.disable();
        QCOMPARE(lock.cookie(), 0u);
        QTRY_COMPARE(m_screenSaver.calls,
                     QStringList({"Inhibit Velmora Player / Reproduzindo vídeo", "UnInhibit 42"}));
    }

    void switchedOffBeforeTheAnswerReleasesIt()
    {
        m_screenSaver.calls.clear();
        velmora::WakeLock lock;
        lock.enable();
        lock.disable();
        // disable comes before the cookie has arrived, so the release has to follow the late
        // answer: Inhibit first, then UnInhibit, with the cookie ending at 0.
        QTRY_COMPARE(m_screenSaver.calls.size(), 2);
        QVERIFY(m_screenSaver.calls.at(1).startsWith("UnInhibit"));
        QCOMPARE(lock.cookie(), 0u);
    }

    void destructionReleases()
    {
        m_screenSaver.calls.clear();
        {
            velmora::WakeLock lock;
            lock.enable();
            QTRY_VERIFY(lock.cookie() != 0);
        }
        QTRY_COMPARE(m_screenSaver.calls.size(), 2);
        QVERIFY(m_screenSaver.calls.at(1).startsWith("UnInhibit"));
    }
};

QTEST_GUILESS_MAIN(TestWakeLock)
#include "tst_wake_lock.moc"
