// The one masking step of every output: the rules line by line, the registered password, the
// console log's bytes, and the message handler in front of whatever writes standard error.

#include "core/console_log.h"
#include "core/redacting_message_handler.h"
#include "core/redaction.h"
#include "logged_run.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace velmora;

Q_LOGGING_CATEGORY(lcRedactionTest, "velmora.redaction.test")

class TestRedaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installRedactingMessageHandler(); }
    void cleanup() { Redaction::clearSecret(); }

    void rules_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");

        // The user info of an address, whether or not the address is valid.
        QTest::newRow("user info") << "" << "http://ana:s3nha@host/list.m3u" << "http://***@host/list.m3u";
        QTest::newRow("user name only") << "" << "rtmp://ana@host:1935/app" << "rtmp://***@host:1935/app";
        QTest::newRow("@ inside the password") << "" << "http://ana:p@ss@host/x" << "http://***@host/x";
        QTest::newRow("user info inside a line")
            << "" << "Failed to open 'http://u:p@h/x.ts'." << "Failed to open 'http://***@h/x.ts'.";
        QTest::newRow("user info of an invalid address")
            << "" << "http://ana:s3nha@[::1/x?y" << "http://***@[::1/x?y";

        // Query values named username, password, pass or pwd, in any letter case.
        QTest::newRow("playlist query")
            << "" << "http://host/get.php?username=ana&password=s3nha&type=m3u_plus"
            << "http://host/get.php?username=***&password=***&type=m3u_plus";
        QTest::newRow("letter case") << "" << "http://h/g?USERNAME=ana&PassWord=s3nha"
                                     << "http://h/g?USERNAME=***&PassWord=***";
        QTest::newRow("pass and pwd") << "" << "http://h/g?pass=a1&output=ts&PWD=b2"
                                      << "http://h/g?pass=***&output=ts&PWD=***";
        QTest::newRow("percent-encoded name") << "" << "http://h/g?pass%77ord=s3nha" << "http://h/g?pass%77ord=***";
        QTest::newRow("percent-encoded value") << "" << "http://h/g?password=a%26b%23c&x=1"
                                               << "http://h/g?password=***&x=1";
        QTest::newRow("value before a fragment") << "" << "http://h/g?password=s3nha#top" << "http://h/g?password=***#top";
        QTest::newRow("value inside quotes")
            << "" << "Opening \"http://h/g?password=s3nha\" failed" << "Opening \"http://h/g?password=***\" failed";
        QTest::newRow("query of an invalid address")
            << "" << "http://h:99999/g?username=ana&password=s3nha" << "http://h:99999/g?username=***&password=***";
        QTest::newRow("other names kept") << "" << "http://h/g?user=ana&passwords=x&type=m3u&action=get_series"
                                          << "http://h/g?user=ana&passwords=x&type=m3u&action=get_series";
        QTest::newRow("empty value kept") << "" << "http://h/g?password=&x=1" << "http://h/g?password=&x=1";

        // Token and short credential names too: token, u, p, key and auth.
        QTest::newRow("token") << "" << "https://cdn/x/1.m3u8?token=ab12cd&exp=99" << "https://cdn/x/1.m3u8?token=***&exp=99";
        QTest::newRow("u and p") << "" << "http://h/get.php?u=ana&p=s3nha&type=m3u" << "http://h/get.php?u=***&p=***&type=m3u";
        QTest::newRow("key and auth in capitals") << "" << "http://h/s.ts?KEY=k1&Auth=a2" << "http://h/s.ts?KEY=***&Auth=***";
        QTest::newRow("longer names kept") << "" << "http://h/g?up=1&pp=2&keys=3&author=4&tokens=5&user=6"
                                           << "http://h/g?up=1&pp=2&keys=3&author=4&tokens=5&user=6";

        // The user and password segments of the Xtream stream paths, on any host.
        QTest::newRow("live") << "" << "http://h:8080/live/ana/s3nha/12.ts" << "http://h:8080/live/***/***/12.ts";
        QTest::newRow("movie") << "" << "https://cdn.example/movie/ana/s3nha/7.mp4" << "https://cdn.example/movie/***/***/7.mp4";
        QTest::newRow("series") << "" << "http://h/series/ana/s3nha/900.mkv" << "http://h/series/***/***/900.mkv";
        QTest::newRow("timeshift") << "" << "http://h/timeshift/ana/s3nha/60/2024-12-15:20-00/12.ts"
                                   << "http://h/timeshift/***/***/60/2024-12-15:20-00/12.ts";
        QTest::newRow("path without host") << "" << "GET /live/ana/s3nha/12.m3u8 HTTP/1.1"
                                           << "GET /live/***/***/12.m3u8 HTTP/1.1";
        QTest::newRow("capital kind") << "" << "http://h/LIVE/ana/s3nha/12.ts" << "http://h/LIVE/***/***/12.ts";
        QTest::newRow("empty password segment") << "" << "http://h/live/ana//12.ts" << "http://h/live/***/***/12.ts";
        QTest::newRow("two addresses")
            << "" << "from http://h/live/a1/b1/1.ts to http://h/movie/a2/b2/2.mp4"
            << "from http://h/live/***/***/1.ts to http://h/movie/***/***/2.mp4";
        QTest::newRow("path of an invalid address") << "" << "http://h:x/live/ana/s3nha/12.ts"
                                                    << "http://h:x/live/***/***/12.ts";

        // The short form, host/USER/PASS/ID: three segments right after the host, the last a number
        // with an optional extension.
        QTest::newRow("short form") << "" << "http://h:8080/ana/s3nha/12" << "http://h:8080/***/***/12";
        QTest::newRow("short form with extension") << "" << "http://h:8080/ana/s3nha/12.ts" << "http://h:8080/***/***/12.ts";
        QTest::newRow("short form, numeric credentials") << "" << "http://10.0.0.1/123456/654321/9.m3u8?x=1"
                                                         << "http://10.0.0.1/***/***/9.m3u8?x=1";
        QTest::newRow("short form in a sentence") << "" << "Failed to open 'http://h/ana/s3nha/12.ts'."
                                                  << "Failed to open 'http://h/***/***/12.ts'.";
        QTest::newRow("short form at a sentence end") << "" << "Failed to open http://h/ana/s3nha/12.ts."
                                                      << "Failed to open http://h/***/***/12.ts.";
        QTest::newRow("short form with user info") << "" << "rtmp://a:b@h/ana/s3nha/12"
                                                   << "rtmp://***@h/***/***/12";
        QTest::newRow("short form, two addresses")
            << "" << "http://h/a1/b1/1.ts http://h/a2/b2/2" << "http://h/***/***/1.ts http://h/***/***/2";
        QTest::newRow("two segments kept") << "" << "http://h/canais/12.ts" << "http://h/canais/12.ts";
        QTest::newRow("four segments kept") << "" << "http://cdn/vod/2024/05/12.mp4" << "http://cdn/vod/2024/05/12.mp4";
        QTest::newRow("last segment not a number kept") << "" << "http://h/hls/canal/index.m3u8"
                                                        << "http://h/hls/canal/index.m3u8";
        QTest::newRow("number with letters kept") << "" << "http://h/a/b/12a.ts" << "http://h/a/b/12a.ts";
        QTest::newRow("long extension kept") << "" << "http://h/a/b/12.torrent" << "http://h/a/b/12.torrent";
        QTest::newRow("path without host kept") << "" << "GET /a/b/12.ts HTTP/1.1" << "GET /a/b/12.ts HTTP/1.1";

        // The registered password as plain text, from four characters on.
        QTest::newRow("secret in a message") << "s3nha" << "login s3nha refused" << "login *** refused";
        QTest::newRow("secret in an unusual address")
            << "s3nha" << "http://h/ana/s3nha/x" << "http://h/ana/***/x";
        QTest::newRow("secret of four characters") << "1234" << "code 1234 x" << "code *** x";
        QTest::newRow("secret taken literally") << "a.b*c" << "a.b*c axbbc" << "*** axbbc";
        QTest::newRow("short secret masks no words") << "ao" << "Conexão ao servidor" << "Conexão ao servidor";
        QTest::newRow("secret of three characters") << "123" << "live: 1234 itens" << "live: 1234 itens";
        QTest::newRow("secret besides a stream path")
            << "live" << "http://h/live/ana/x/1.ts live" << "http://h/***/***/***/1.ts ***";

        // Lines without secrets are left byte for byte.
        QTest::newRow("loaded line") << "s3nha" << "✅ Conteúdo carregado para live: 5000 itens"
                                     << "✅ Conteúdo carregado para live: 5000 itens";
        QTest::newRow("star line") << "s3nha" << "   - Password: *****" << "   - Password: *****";
        QTest::newRow("user name line") << "s3nha" << "   - Username: ana" << "   - Username: ana";
        QTest::newRow("base address") << "s3nha" << "   - URL: http://127.0.0.1:8787" << "   - URL: http://127.0.0.1:8787";
        QTest::newRow("playlist without secrets")
            << "" << "🔧 M3UService criado: http://h/lista.m3u?type=m3u" << "🔧 M3UService criado: http://h/lista.m3u?type=m3u";
        QTest::newRow("mpv line") << "" << "Failed to open http://h/canal.ts." << "Failed to open http://h/canal.ts.";
        QTest::newRow("slashes and equals") << "" << "10/20/30 a=b&c=d x@y" << "10/20/30 a=b&c=d x@y";
        QTest::newRow("empty") << "" << "" << "";
    }
    void rules()
    {
        QFETCH(QString, secret);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        Redaction::setSecret(secret);
        QCOMPARE(Redaction::apply(line), expected);
    }

    void addressesLeftOut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("end of a sentence") << "Failed to open http://h/movie/***/***/7.mp4." << "Failed to open <endereço>.";
        QTest::newRow("quoted") << "Error when loading first segment 'https://cdn/x/1.ts?token=a'"
                                << "Error when loading first segment '<endereço>'";
        QTest::newRow("two") << "udp://239.0.0.1:1234 then rtmp://h/app/s" << "<endereço> then <endereço>";
        QTest::newRow("invalid address") << "http://h:x/live/a/b/1.ts failed" << "<endereço> failed";
        QTest::newRow("no address") << "Cannot load libcuda.so.1" << "Cannot load libcuda.so.1";
    }
    void addressesLeftOut()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(Redaction::withoutAddresses(line), expected);
    }

    void secretLifetime()
    {
        const QString line = QStringLiteral("senha s3nh4x");
        QCOMPARE(Redaction::apply(line), line);
        Redaction::setSecret(QStringLiteral("s3nh4x"));
        QCOMPARE(Redaction::apply(line), QStringLiteral("senha ***"));
        Redaction::setSecret(QStringLiteral("outra"));
        QCOMPARE(Redaction::apply(line), line);
        Redaction::setSecret(QStringLiteral("s3nh4x"));
        Redaction::clearSecret();
        QCOMPARE(Redaction::apply(line), line);
    }

    // Messages come from any thread while the login flow registers the password on the UI thread.
    void threads()
    {
        const QString secret = QStringLiteral("s3nh4x");
        Redaction::setSecret(secret);
        const QString line = QStringLiteral("http://h/live/ana/s3nh4x/1.ts s3nh4x");
        const QString expected = QStringLiteral("http://h/live/***/***/1.ts ***");
        std::vector<std::unique_ptr<QThread>> workers;
        std::atomic<int> wrong{0};
        for (int i = 0; i < 4; ++i) {
            workers.emplace_back(QThread::create([&] {
                for (int n = 0; n < 2000; ++n)
                    if (Redaction::apply(line) != expected)
                        ++wrong;
            }));
            workers.back()->start();
        }
        for (int n = 0; n < 2000; ++n)
            Redaction::setSecret(QString(secret));  // a new copy each time, same text
        for (auto &worker : workers)
            QVERIFY(worker->wait());
        QCOMPARE(wrong.load(), 0);
    }

    void consoleLog()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        std::FILE *stream = std::fopen(QFile::encodeName(file.fileName()).constData(), "w");
        QVERIFY(stream);
        ConsoleLog::redirect(stream);
        Redaction::setSecret(QStringLiteral("s3nha"));
        const QStringList lines = logDuring([] {
            logLine(QStringLiteral("🔗 Testando conexão M3U: http://h/get.php?username=ana&password=s3nha"));
            logLine(QStringLiteral("   - Password: *****"));
            logLine(QStringLiteral("❌ Erro: s3nha"));
        });
        ConsoleLog::redirect(stdout);
        std::fclose(stream);
        const QStringList expected{QStringLiteral("🔗 Testando conexão M3U: http://h/get.php?username=***&password=***"),
                                   QStringLiteral("   - Password: *****"), QStringLiteral("❌ Erro: ***")};
        QCOMPARE(lines, expected);
        QCOMPARE(QString::fromUtf8(file.readAll()), expected.join(u'\n') + u'\n');
    }

    // The handler installed by initTestCase sits in front of Qt Test's own, which stands here for
    // the one that writes standard error: what it receives is what would be written.
    void messages_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("qDebug") << int(QtDebugMsg);
        QTest::newRow("qInfo") << int(QtInfoMsg);
        QTest::newRow("qWarning") << int(QtWarningMsg);
        QTest::newRow("qCritical") << int(QtCriticalMsg);
        QTest::newRow("category warning, as mpv's lines") << int(QtWarningMsg);
        QTest::newRow("script console, as QML's") << int(QtWarningMsg);
    }
    void messages()
    {
        QFETCH(int, type);
        using Emit = std::function<void(const QString &)>;
        const QMap<QString, Emit> emitters{
            {"qDebug", [](const QString &text) { qDebug().noquote() << text; }},
            {"qInfo", [](const QString &text) { qInfo().noquote() << text; }},
            {"qWarning", [](const QString &text) { qWarning().noquote() << text; }},
            {"qCritical", [](const QString &text) { qCritical().noquote() << text; }},
            {"category warning, as mpv's lines", [](const QString &text) { qCWarning(lcRedactionTest).noquote() << text; }},
            {"script console, as QML's",
             [](const QString &text) {
                 QJSEngine engine;
                 engine.installExtensions(QJSEngine::ConsoleExtension);
                 engine.evaluate(QStringLiteral("console.warn('%1')").arg(text));
             }},
        };
        Redaction::setSecret(QStringLiteral("demo123"));
        QTest::ignoreMessage(QtMsgType(type), "Failed to open http://h/live/***/***/1.ts?password=*** (***).");
        emitters.value(QString::fromLatin1(QTest::currentDataTag()))(
            QStringLiteral("Failed to open http://h/live/demo/demo123/1.ts?password=demo123 (demo123)."));
    }
};

QTEST_MAIN(TestRedaction)
#include "tst_redaction.moc"
