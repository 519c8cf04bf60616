/*
 * Checks which values from a backup are accepted for which key, and how two sets of values are
 * compared. Single values go through fits, whole maps through checkedSettings and checkedEntries,
 * which drop what does not belong and add to a counter the caller owns; same, differing and
 * onlyNew do the comparing. The key descriptions come from the tables in Settings, so the rows are
 * judged by the program's own rules.
 */
#include "services/backup_values.h"

#include <QtTest>

using velmora::BackupValues;
using velmora::Settings;

namespace {

// The backed-up key of that name, among the program's and the providers'.
Settings::BackedUpKey keyNamed(const QString &name)
{
    // The program's table is searched before the providers', and a name found in neither gives a
    // default key. The caller therefore has to check the name it got back.
    for (const auto *keys : {&Settings::programBackupKeys(), &Settings::providerBackupKeys()}) {
        for (const Settings::BackedUpKey &key : *keys) {
            if (key.key == name)
                return key;
        }
    }
    return {};
}

} // namespace

// What a backup brings back is taken only in the form the program writes it, and as it checks the
// same value typed by the user.
class TestBackupValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Limits are tried from both sides: 168 refresh hours fit and 169 do not, volume 100 fits and
    // 101 does not. Other rows carry a fitting content in the wrong type, such as the text 12 for
    // a number, because a value is not converted to make it fit.
    void fitsItsKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("directory address") << "directory/url" << QVariant("http://127.0.0.1:8787") << true;
        QTest::newRow("no directory address") << "directory/url" << QVariant("") << true;
        QTest::newRow("directory of another scheme") << "directory/url" << QVariant("file:///etc") << false;
        QTest::newRow("directory with user info") << "directory/url" << QVariant("http://a:b@127.0.0.1") << false;
        QTest::newRow("directory without server") << "directory/url" << QVariant("http://") << false;
        QTest::newRow("tv mode") << "display/tvMode" << QVariant("never") << true;
        QTest::newRow("unknown tv mode") << "display/tvMode" << QVariant("Never") << false;
        QTest::newRow("tv mode as a number") << "display/tvMode" << QVariant(qint64(2)) << false;
        QTest::newRow("decoding off") << "player/hardwareDecoding" << QVariant("off") << true;
        QTest::newRow("refresh hours") << "guides/refreshHours" << QVariant(qint64(168)) << true;
        QTest::newRow("refresh hours too many") << "guides/refreshHours" << QVariant(qint64(169)) << false;
        QTest::newRow("refresh hours zero") << "guides/refreshHours" << QVariant(qint64(0)) << false;
        QTest::newRow("refresh hours as text") << "guides/refreshHours" << QVariant("12") << false;
        // 6.5 lies between accepted hours, so it is refused for not being a whole number.
        QTest::newRow("refresh hours fractional") << "guides/refreshHours" << QVariant(6.5) << false;
        QTest::newRow("cache too small") << "pictures/cacheMegabytes" << QVariant(qint64(15)) << false;
        QTest::newRow("volume") << "player/volume" << QVariant(qint64(100)) << true;
        QTest::newRow("volume too loud") << "player/volume" << QVariant(qint64(101)) << false;
        QTest::newRow("muted") << "player/muted" << QVariant(true) << true;
        QTest::newRow("muted as text") << "player/muted" << QVariant("true") << false;
        QTest::newRow("user agent") << "userAgent" << QVariant("Agente/1.0 (X11)") << true;
        // A line break inside the value would end the User-Agent header and start another one in
        // the request.
        QTest::newRow("user agent adding a header") << "userAgent" << QVariant("A\r\nCookie: x") << false;
        QTest::newRow("guide addresses") << "guideAddresses" << QVariant(QStringList{"https://127.0.0.1/g.xml"}) << true;
        // One bad address refuses the whole list, even with a web address before it.
        QTest::newRow("a local guide") << "guideAddresses" << QVariant(QStringList{"https://127.0.0.1/g", "/etc/g"}) << false;
        QTest::newRow("guide address not a list") << "guideAddresses" << QVariant("https://127.0.0.1/g.xml") << false;
        QTest::newRow("playlist source") << "playlistSource" << QVariant("/home/ana/lista.m3u") << true;
        QTest::newRow("relative playlist source") << "playlistSource" << QVariant("lista.m3u") << false;
        QTest::newRow("last channel") << "lastChannel" << QVariant("42") << true;
        QTest::newRow("last channel as a number") << "lastChannel" << QVariant(qint64(42)) << false;
    }
    void fitsItsKey()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        const Settings::BackedUpKey known = keyNamed(key);
        // A misspelt or removed key would come back as the default one, and rows expecting false
        // could then pass for the wrong reason.
        QCOMPARE(known.key, key);
        QCOMPARE(BackupValues::fits(known, value), fits);
    }

    void unknownKeysAndValuesAreLeftOut()
    {
        int leftOut = 0;
        const QVariantMap settings = BackupValues::checkedSettings(
            Settings::programBackupKeys(),
            {{"display/tvMode", "always"}, {"window/geometry", "@Rect(0 0 1 1)"}, {"providers/order", QStringList{"x"}}},
            leftOut);
        QCOMPARE(settings, (QVariantMap{{"display/tvMode", "always"}}));
        QCOMPARE(leftOut, 2);
        const QVariantMap entries = BackupValues::checkedEntries(
            {{"favorites_live", QStringList{"{}"}}, {"video_position_1", "{}"}, {"watched", true}, {"", "x"}}, leftOut);
        QCOMPARE(entries.keys(), (QStringList{"favorites_live", "video_position_1"}));
        // The counter goes on from 2 and is not reset between the calls: the two entries dropped
        // here bring it to 4.
        QCOMPARE(leftOut, 4);
    }

    // A list of one text is stored as that text, so the two do not differ.
    void listsOfOneTextAreStoredAsTheText()
    {
        QVERIFY(BackupValues::same(QStringList{"a"}, QString("a")));
        QVERIFY(!BackupValues::same(QStringList{"a", "b"}, QString("a, b")));
        // k is equal by the rule above and n has no counterpart, so d alone, x against y, is
        // counted.
        QCOMPARE(BackupValues::differing({{"k", QStringList{"a"}}, {"n", "new"}, {"d", "x"}}, {{"k", "a"}, {"d", "y"}}), 1);
        // k is dropped although its value differs, since a key the second map already has is not
        // new.
        QCOMPARE(BackupValues::onlyNew({{"k", "a"}, {"n", "new"}}, {{"k", "b"}}), (QVariantMap{{"n", "new"}}));
    }
};

QTEST_MAIN(TestBackupValues)
#include "tst_backup_values.moc"
