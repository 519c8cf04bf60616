// Media controls in a process whose session bus cannot be reached: they say so once on their
// logging category and stay harmless.

#include "fake_media_host.h"
#include "platform/media_controls.h"

#include <QtTest>

using namespace velmora;

class TestMediaControlsNoBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMissingBusIsLoggedNotFatal()
    {
        FakeMediaHost host;
        MediaControls controls(host);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^media controls unavailable, no session bus")));
        QVERIFY(!controls.open());
        QVERIFY(!controls.isOpen());
        controls.follow();
        controls.close();
    }
};

int main(int argc, char *argv[])
{
    // A bus address where nothing listens, before Qt first looks for the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
    QCoreApplication app(argc, argv);
    TestMediaControlsNoBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_media_controls_no_bus.moc"
