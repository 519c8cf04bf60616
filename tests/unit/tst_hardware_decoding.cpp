/*
 * Each row stores one choice under player/hardwareDecoding, lets applyMpvOptions set up a fresh
 * mpv handle, and reads hwdec back once the player is initialised. main prepares the preferences
 * before the application object exists, and initTestCase sets the locale before a player is
 * created.
 */
#include "core/settings.h"
#include "widgets/mpv_library.h"
#include "widgets/mpv_options.h"

#include "screen_test_env.h"

#include <QtTest>

#include <clocale>

using velmora::Settings;

// The settings page's hardware decoding choice reaches mpv itself: read back from a real player.
class TestHardwareDecoding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // mpv_create gives null unless LC_NUMERIC is "C", and the QCoreApplication made in main
        // has already taken the locale from the environment.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(velmora::mpvLibrary());
    }

    void reachesMpv_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: nothing chosen
        QTest::addColumn<QString>("hwdec");
        QTest::newRow("nothing chosen") << QVariant() << "auto-safe";
        QTest::newRow("automatic") << QVariant("auto") << "auto-safe";
        QTest::newRow("off") << QVariant("off") << "no";
        QTest::newRow("unknown") << QVariant("cuda") << "auto-safe";
    }
    void reachesMpv()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, hwdec);
        // Clears any earlier value, because a row with an invalid QVariant stores nothing itself.
        QSettings().remove("player/hardwareDecoding");
        if (stored.isValid())
            QSettings().setValue("player/hardwareDecoding", stored);
        mpv_handle *player = mpv_create();
        QVERIFY(player);
        velmora::applyMpvOptions(player);
        QCOMPARE(mpv_initialize(player), 0);
        char *value = mpv_get_property_string(player, "hwdec");
        const QString read = QString::fromUtf8(value);
        mpv_free(value);
        // Ends the player before the comparison: a failing QCOMPARE returns at once and would
        // leave it running.
        mpv_terminate_destroy(player);
        QCOMPARE(read, hwdec);
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    nameApplication();
    QCoreApplication app(argc, argv);
    TestHardwareDecoding test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hardware_decoding.moc"
