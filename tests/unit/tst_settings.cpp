/*
 * Checks that Settings turns stored preferences into usable values and writes its own values back
 * in the same form. The first test puts at most one raw value into QSettings, builds a fresh
 * Settings and compares one getter's result as text, using a map from settings key to getter. The
 * second test goes the other way: it writes through the setters and reads through another Settings
 * object and through the raw store. The tests share one preferences store, so it is emptied before
 * every test and data row, and main prepares that store before a test opens it.
 */
#include "core/settings.h"

#include "screen_test_env.h"

#include <QtTest>

#include <functional>
#include <map>

using velmora::Settings;

namespace {

// The same sixteen characters are written out inside the lastChannel keys of the map and of the
// data rows, so a change here has to be made there too, or the reader asks for a different entry
// than the one stored.
const QString storageKey = QStringLiteral("0123456789abcdef");

// Each setting read back as text, by its key in the settings file.
const std::map<QString, std::function<QString(const Settings &)>> readers{
    {"directory/url", [](const Settings &s) { return s.directoryUrl(); }},
    {"display/tvMode", [](const Settings &s) { return QString::number(int(s.tvMode())); }},
    {"start/action", [](const Settings &s) { return QString::number(int(s.startAction())); }},
    {"player/hardwareDecoding", [](const Settings &s) { return QString::number(int(s.hardwareDecoding())); }},
    {"guides/refreshHours", [](const Settings &s) { return QString::number(s.guideRefreshHours()); }},
    {"providers/0123456789abcdef/lastChannel", [](const Settings &s) { return s.lastChannel(storageKey); }},
};

} // namespace

// The settings page's values: a home without them reads today's behaviour, a value written comes
// back, and whatever else a hand-edited or older file holds reads as the default.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before each data row as well as each test function, so a row with no
    // stored value really finds its key absent instead of meeting the value the previous row left.
    void init() { QSettings().clear(); }

    // Enum settings are expected as the integer of the enumerator, so these rows also pin the
    // enumerators' order: for the TV mode 0 is automatic, 1 always and 2 never.
    void readsStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");  // invalid: the key is absent
        QTest::addColumn<QString>("expected");
        QTest::newRow("no directory address") << "directory/url" << QVariant() << "";
        QTest::newRow("directory address") << "directory/url" << QVariant("http://127.0.0.1:9000") << "http://127.0.0.1:9000";
        QTest::newRow("no tv mode: automatic") << "display/tvMode" << QVariant() << "0";
        QTest::newRow("tv mode always") << "display/tvMode" << QVariant("always") << "1";
        QTest::newRow("tv mode never") << "display/tvMode" << QVariant("never") << "2";
        QTest::newRow("unknown tv mode") << "display/tvMode" << QVariant("sometimes") << "0";
        // 2 is the integer of the "never" mode, but the setting is stored by name, so a bare
        // number counts as unknown and gives 0.
        QTest::newRow("tv mode as a number") << "display/tvMode" << QVariant(2) << "0";
        QTest::newRow("no start action: home") << "start/action" << QVariant() << "0";
        QTest::newRow("start on last channel") << "start/action" << QVariant("lastChannel") << "1";
        // Names match by exact case: "lastChannel" gives 1, while this spelling falls back to 0.
        QTest::newRow("unknown start action") << "start/action" << QVariant("LASTCHANNEL") << "0";
        QTest::newRow("no decoding choice: automatic") << "player/hardwareDecoding" << QVariant() << "0";
        QTest::newRow("decoding off") << "player/hardwareDecoding" << QVariant("off") << "1";
        QTest::newRow("unknown decoding") << "player/hardwareDecoding" << QVariant("vaapi") << "0";
        QTest::newRow("no refresh interval") << "guides/refreshHours" << QVariant() << "12";
        QTest::newRow("refresh interval") << "guides/refreshHours" << QVariant(6) << "6";
        // A settings file in text form hands numbers back as strings, so "24" has to read as 24
        // just as the number would.
        QTest::newRow("refresh interval as text") << "guides/refreshHours" << QVariant("24") << "24";
        QTest::newRow("zero refresh interval") << "guides/refreshHours" << QVariant(0) << "12";
        QTest::newRow("negative refresh interval") << "guides/refreshHours" << QVariant(-3) << "12";
        // 2 to the power 40 is far beyond a 32-bit int, so the value must be rejected and not cut
        // down to its low bits.
        QTest::newRow("huge refresh interval") << "guides/refreshHours" << QVariant(qint64(1) << 40) << "12";
        QTest::newRow("refresh interval not a number") << "guides/refreshHours" << QVariant("often") << "12";
        QTest::newRow("no last channel") << "providers/0123456789abcdef/lastChannel" << QVariant() << "";
        QTest::newRow("last channel") << "providers/0123456789abcdef/lastChannel" << QVariant("42") << "42";
    }
    void readsStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        // An invalid QVariant means that nothing is written. Storing it would create the key,
        // which is a different case from a key that is absent.
        if (stored.isValid())
            QSettings().setValue(key, stored);
        // Settings is built after the write, so the check holds whether it reads on construction
        // or on each call. A key missing from the map makes at() throw instead of passing quietly.
        QCOMPARE(readers.at(key)(Settings()), expected);
    }

    void writtenValuesComeBack()
    {
        Settings settings;
        settings.setDirectoryUrl("https://example.test/dir");
        settings.setTvMode(Settings::TvMode::Never);
        settings.setStartAction(Settings::StartAction::LastChannel);
        settings.setHardwareDecoding(Settings::HardwareDecoding::Off);
        settings.setGuideRefreshHours(3);
        settings.setLastChannel(storageKey, "7");
        settings.setLastChannel("fedcba9876543210", "8");
        // A second object, so the values must have travelled through the store and not just
        // through members of the first. Two provider keys show that one last channel does not
        // overwrite the other.
        const Settings other;
        QCOMPARE(other.directoryUrl(), QStringLiteral("https://example.test/dir"));
        QCOMPARE(other.tvMode(), Settings::TvMode::Never);
        QCOMPARE(other.startAction(), Settings::StartAction::LastChannel);
        QCOMPARE(other.hardwareDecoding(), Settings::HardwareDecoding::Off);
        QCOMPARE(other.guideRefreshHours(), 3);
        QCOMPARE(other.lastChannel(storageKey), QStringLiteral("7"));
        QCOMPARE(other.lastChannel("fedcba9876543210"), QStringLiteral("8"));
        // Each choice is kept by name.
        QCOMPARE(QSettings().value("display/tvMode").toString(), QStringLiteral("never"));
        QCOMPARE(QSettings().value("start/action").toString(), QStringLiteral("lastChannel"));
        QCOMPARE(QSettings().value("player/hardwareDecoding").toString(), QStringLiteral("off"));
    }
};

int main(int argc, char *argv[])
{
    // A default-constructed QSettings finds its file from the environment and the application's
    // names, so both set-up calls come before the tests construct one.
    isolatePreferences();
    nameApplication();
    QCoreApplication app(argc, argv);
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
