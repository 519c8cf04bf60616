/*
 * Checks that a backup turned into bytes and read again comes back equal, and that bytes which are
 * no complete backup are refused with a message telling why. The round trip goes through write and
 * then read, while the refusals hand raw bytes to read and look at the Failure it throws. Each
 * case builds its own data in memory, so no state passes from one to the next and their order does
 * not matter.
 */
#include "core/failure.h"
#include "services/backup_document.h"

#include <QtTest>

using velmora::Backup;
using velmora::BackupDocument;
using velmora::ProviderBackup;
using velmora::ProviderConfig;

namespace {

ProviderBackup providerBackup(const QString &id, const QString &username)
{
    // The values cover what a text format easily spoils: a negative 64-bit number, JSON text whose
    // own quotes need escaping, and a letter outside ASCII. Escaping or encoding that goes wrong
    // shows up as a difference in the round trip.
    ProviderBackup backup;
    backup.provider = ProviderConfig(id, QStringLiteral("Provedor ") + id, QStringLiteral("http://127.0.0.1:9/"),
                                     QStringLiteral("xtream"), std::nullopt, QStringLiteral("#112233"),
                                     QStringLiteral("#445566"), true);
    backup.username = username;
    backup.settings = {{QStringLiteral("userAgent"), QStringLiteral("Agente/1.0")},
                       {QStringLiteral("offsetHours"), qint64(-3)}};
    backup.personal = {{QStringLiteral("favorites_live"), QStringList{QStringLiteral("{\"id\":\"1\"}"), QStringLiteral("ç")}},
                       {QStringLiteral("video_position_7"), QStringLiteral("1234")}};
    return backup;
}

// Rows spell JSON with single quotes to stay readable.
QByteArray json(const char *text)
{
    // Every single quote is replaced, so a row cannot hold an apostrophe inside one of its texts.
    return QByteArray(text).replace('\'', '"');
}

QByteArray validBackup()
{
    // Goes through the real writer, so the half kept for the truncated row stays a true beginning
    // of a backup when the format changes.
    return BackupDocument::write(Backup{{{QStringLiteral("player/hwdec"), QStringLiteral("no")}}, {providerBackup("a", "ana")}});
}

} // namespace

class TestBackupDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBackWhatItWrote()
    {
        Backup backup;
        backup.settings = {{QStringLiteral("player/hwdec"), QStringLiteral("no")},
                           {QStringLiteral("tv/mode"), QStringLiteral("never")},
                           {QStringLiteral("guides/cacheMegabytes"), qint64(256)},
                           {QStringLiteral("start/lastChannel"), true},
                           {QStringLiteral("ratio"), 1.5}};
        backup.providers = {providerBackup("a", "ana"), providerBackup("b", "bia")};

        const Backup read = BackupDocument::read(BackupDocument::write(backup));

        QCOMPARE(read.settings, backup.settings);
        // A failed comparison leaves the test method at once, so the loop below does not index a
        // list shorter than two.
        QCOMPARE(read.providers.size(), 2);
        for (qsizetype i = 0; i < 2; ++i) {
            QCOMPARE(read.providers[i].provider, backup.providers[i].provider);
            QCOMPARE(read.providers[i].username, backup.providers[i].username);
            QCOMPARE(read.providers[i].settings, backup.providers[i].settings);
            QCOMPARE(read.providers[i].personal, backup.providers[i].personal);
        }
    }

    // Nothing of a file that is not a whole backup of ours is taken: each is refused with why.
    void refusesWhatIsNotOurs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Messages are matched by their beginning, so a row expecting this shorter text would also
        // accept the longer one below. The reverse does not hold: the rows for bytes that cannot
        // be parsed do demand the longer one.
        const QString notOurs = QStringLiteral("o arquivo não é um backup do Velmora Player");
        const QString notOursOrCut = notOurs + QStringLiteral(" ou está incompleto");
        const QByteArray valid = validBackup();

        QTest::newRow("empty") << QByteArray() << notOursOrCut;
        // The length is given because the bytes end in two zeros: taken as a C string they would
        // stop after 8 of the 10.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << notOursOrCut;
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << notOursOrCut;
        // A hundred thousand open brackets have to end in the ordinary refusal, not in a parser
        // that recurses until the stack is gone.
        QTest::newRow("nested too deep") << QByteArray(100000, '[') << notOursOrCut;
        QTest::newRow("other json") << json("{'providers':[]}") << notOurs;
        QTest::newRow("array") << json("[{'velmora_backup':1}]") << notOurs;
        QTest::newRow("marker as text") << json("{'velmora_backup':'1'}") << notOurs;
        QTest::newRow("newer") << json("{'velmora_backup':2}")
                               << QStringLiteral("o backup vem de uma versão mais nova do Velmora Player");
        // The number is 2^64 - 1, more than a signed 64-bit integer can hold. It has to count as
        // newer, not wrap to -1 or pass for a marker of the wrong type.
        QTest::newRow("huge marker") << json("{'velmora_backup':18446744073709551615}")
                                     << QStringLiteral("o backup vem de uma versão mais nova do Velmora Player");
        QTest::newRow("providers not a list") << json("{'velmora_backup':1,'providers':{}}")
                                              << QStringLiteral("a lista de provedores está ilegível");
        QTest::newRow("provider without record") << json("{'velmora_backup':1,'providers':[{'username':'a'}]}")
                                                 << QStringLiteral("um provedor sem seus dados");
        QTest::newRow("provider of another scheme")
            << json("{'velmora_backup':1,'providers':[{'provider':{'id':'x','dns_url':'file:///etc/passwd'}}]}")
            << QStringLiteral("provedor ilegível");
        QTest::newRow("object as a setting") << json("{'velmora_backup':1,'settings':{'tv/mode':{'a':1}}}")
                                             << QStringLiteral("valor inválido em \"tv/mode\"");
        QTest::newRow("number in a list")
            << json("{'velmora_backup':1,'providers':[{'provider':{'id':'x'},'personal':{'favorites_live':[1]}}]}")
            << QStringLiteral("valor inválido em \"favorites_live\"");
        QTest::newRow("user name as number")
            << json("{'velmora_backup':1,'providers':[{'provider':{'id':'x'},'username':5}]}")
            << QStringLiteral("usuário inválido");
        // One byte above the limit. Blanks alone are no JSON either, so the expected message
        // requires the size to be judged before the contents.
        QTest::newRow("too big") << QByteArray(BackupDocument::maxBytes + 1, ' ')
                                 << QStringLiteral("o arquivo é grande demais para ser um backup do Velmora Player");
    }

    void refusesWhatIsNotOurs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            (void)BackupDocument::read(bytes);
            QFAIL("the bytes were read as a backup");
        } catch (const velmora::Failure &failure) {
            QVERIFY2(failure.text().startsWith(QStringLiteral("Backup não importado: ") + message),
                     qPrintable(failure.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestBackupDocument)
#include "tst_backup_document.moc"
