/*
 * Feeds command lines to AppConfig::parse() and checks what its getters say afterwards. parse()
 * returns an error text, empty on success, while answer() holds the version or help text when one
 * was asked for. The server address can also come from the environment, passed in as an argument,
 * or from the stored settings, which all tests in the process share. For that reason cleanup
 * empties the stored address, and main sets up the preferences before any test runs.
 */
#include "app/app_config.h"
#include "core/settings.h"

#include "screen_test_env.h"

#include <QtTest>

using velmora::AppConfig;

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every data row too, so an address stored by one row cannot replace
    // the default that a later test expects.
    void cleanup() { velmora::Settings().setDirectoryUrl({}); }

    void directoryUrlPrecedence_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("chosen");  // on the settings page
        QTest::addColumn<QString>("expected");
        // Together the rows fix the order: option, then environment, then the stored choice, then
        // this default.
        QTest::newRow("default") << QStringList{"app"} << QString() << QString() << "http://127.0.0.1:8787";
        QTest::newRow("environment") << QStringList{"app"} << "http://env:1" << QString() << "http://env:1";
        QTest::newRow("option wins") << QStringList{"app", "--directory-url", "http://opt:2"}
                                     << "http://env:1" << QString() << "http://opt:2";
        QTest::newRow("option with =") << QStringList{"app", "--directory-url=http://opt:3"} << QString()
                                       << QString() << "http://opt:3";
        QTest::newRow("chosen") << QStringList{"app"} << QString() << "http://set:4" << "http://set:4";
        QTest::newRow("environment wins over chosen") << QStringList{"app"} << "http://env:1" << "http://set:4"
                                                      << "http://env:1";
        QTest::newRow("option wins over chosen") << QStringList{"app", "--directory-url", "http://opt:2"}
                                                 << QString() << "http://set:4" << "http://opt:2";
    }
    void directoryUrlPrecedence()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        // Stored before the config is built and parsed, so the choice is in place whenever it is
        // read. An empty value leaves nothing chosen.
        velmora::Settings().setDirectoryUrl(chosen);
        AppConfig config(nullptr);
        QCOMPARE(config.parse(arguments, environment), QString());
        QCOMPARE(config.directoryUrl(), expected);
        QCOMPARE(config.directoryUrlGiven(), expected != chosen && expected != "http://127.0.0.1:8787");
    }

    void windowSize_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default") << QStringList{"app"} << QSize(1280, 720) << true;
        QTest::newRow("portrait") << QStringList{"app", "--window-size", "600x900"} << QSize(600, 900) << true;
        QTest::newRow("missing height") << QStringList{"app", "--window-size", "600x"} << QSize(1280, 720) << false;
        QTest::newRow("words") << QStringList{"app", "--window-size", "big"} << QSize(1280, 720) << false;
        QTest::newRow("unknown option") << QStringList{"app", "--fullscreen"} << QSize(1280, 720) << false;
    }
    void windowSize()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, expected);
        QFETCH(bool, valid);
        AppConfig config(nullptr);
        QCOMPARE(config.parse(arguments, {}).isEmpty(), valid);
        // Checked for refused command lines too: "600x" must leave the whole default, not a width
        // of 600 with no height.
        QCOMPARE(config.windowSize(), expected);
    }

    void errorTexts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"app", "--fullscreen"} << "Unknown option 'fullscreen'.";
        QTest::newRow("missing url") << QStringList{"app", "--directory-url"}
                                     << "Missing value after '--directory-url'.";
        QTest::newRow("bad size") << QStringList{"app", "--window-size", "big"}
                                  << "--window-size expects WxH, for example 1280x720";
        // An unknown option is an error even beside --version, and no answer is left. A bad window
        // size is treated differently: the answers rows expect --version to win over it.
        QTest::newRow("unknown beside version") << QStringList{"app", "--version", "--fullscreen"}
                                                << "Unknown option 'fullscreen'.";
    }
    void errorTexts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        AppConfig config(nullptr);
        QCOMPARE(config.parse(arguments, {}), error);
        QCOMPARE(config.answer(), QString());
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("kind");
        QTest::newRow("version") << QStringList{"app", "--version"} << "version";
        QTest::newRow("-v") << QStringList{"app", "-v"} << "version";
        // Version wins whatever the order of the two options.
        QTest::newRow("version before help") << QStringList{"app", "--help", "--version"} << "version";
        QTest::newRow("version despite a bad size") << QStringList{"app", "--window-size", "big", "--version"}
                                                    << "version";
        QTest::newRow("help") << QStringList{"app", "--help"} << "help";
        QTest::newRow("-h") << QStringList{"app", "-h"} << "help";
        QTest::newRow("help-all") << QStringList{"app", "--help-all"} << "help";
        QTest::newRow("help beside options") << QStringList{"app", "--directory-url", "http://opt:2", "-h"}
                                             << "help";
        QTest::newRow("run") << QStringList{"app", "--directory-url", "http://opt:2"} << "none";
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kind);
        // The version answer is built from these two values. They are static, so they stay set for
        // the tests that follow.
        QCoreApplication::setApplicationName(QStringLiteral("Velmora Player"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        AppConfig config(nullptr);
        // Asking for help or the version is not an error, so the caller has to look at answer() as
        // well as at this text.
        QCOMPARE(config.parse(arguments, {}), QString());
        const QString answer = config.answer();
        if (kind == "version") {
            QCOMPARE(answer, QStringLiteral("Velmora Player 9.8.7\n"));
        } else if (kind == "help") {
            // Help is checked by fragments, so its layout may change, but it must still name each
            // option, the environment variable and the default address.
            QVERIFY2(answer.startsWith(QStringLiteral("Usage: ")), qPrintable(answer));
            for (const char *line : {"-h, --help", "-v, --version", "--directory-url <url>", "--window-size <size>",
                                     "VELMORA_DIRECTORY_URL", "http://127.0.0.1:8787"})
                QVERIFY2(answer.contains(QLatin1String(line)), line);
        } else {
            QCOMPARE(answer, QString());
        }
    }

    // The program reads its command line twice (before and after the application object takes
    // Qt's own options out): nothing of the first reading may linger.
    void secondParseStartsAfresh()
    {
        // One object on purpose: the second call must drop the help answer of the first, and the
        // third must drop the address and size of the second.
        AppConfig config(nullptr);
        QCOMPARE(config.parse({"app", "--help"}, {}), QString());
        QCOMPARE(config.parse({"app", "--directory-url", "http://opt:2", "--window-size", "600x900"}, {}), QString());
        QCOMPARE(config.answer(), QString());
        QCOMPARE(config.parse({"app"}, {}), QString());
        QCOMPARE(config.directoryUrl(), QStringLiteral("http://127.0.0.1:8787"));
        QCOMPARE(config.windowSize(), QSize(1280, 720));
        // Tells the default 1280x720 from the same size asked for on the command line, which
        // windowSize() alone cannot.
        QVERIFY(!config.windowSizeGiven());
    }
};

// Written out instead of using a QTEST macro, so that both set-up calls come before the
// application object and before the first use of Settings. The real arguments go to Qt Test; the
// configs under test see only the lists in the rows.
int main(int argc, char *argv[])
{
    isolatePreferences();
    nameApplication();
    QCoreApplication app(argc, argv);
    TestAppConfig test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_app_config.moc"
