#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QtTest>

// No desktop runs in the test session, so this object plays the desktop's screen saver on the
// real session bus; the wake lock talks to it over D-Bus like to the real one.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    uint nextCookie{41};

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QStringLiteral("Inhibit %1 / %2").arg(application, reason);
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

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

    void registerScreenSaver()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &m_screenSaver, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.freedesktop.ScreenSaver"));
    }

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
