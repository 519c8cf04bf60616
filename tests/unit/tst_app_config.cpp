/*
 * Feeds argument lists to AppConfig::parse and compares the settings it leaves behind, one data
 * row per case. parse returns an error text, empty on success, and takes the environment value as
 * a parameter, so no test has to change the process environment.
 */
#include "app/app_config.h"

#include <QtTest>

using velmora::AppConfig;

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void directoryUrlPrecedence_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QStringList{"app"} << QString() << "http://127.0.0.1:8787";
        QTest::newRow("environment") << QStringList{"app"} << "http://env:1" << "http://env:1";
        // With both sources present the option must beat the environment: opt:2 is expected
        // although env:1 is also given.
        QTest::newRow("option wins") << QStringList{"app", "--directory-url", "http://opt:2"}
                                     << "http://env:1" << "http://opt:2";
        QTest::newRow("option with =") << QStringList{"app", "--directory-url=http://opt:3"} << QString()
                                       << "http://opt:3";
    }
    void directoryUrlPrecedence()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        AppConfig config(nullptr);
        // Checked first, so a rejected command line fails here with its error text instead of as a
        // puzzling URL mismatch.
        QCOMPARE(config.parse(arguments, environment), QString());
        QCOMPARE(config.directoryUrl(), expected);
    }

    void windowSize_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default") << QStringList{"app"} << QSize(1280, 720) << true;
        QTest::newRow("portrait") << QStringList{"app", "--window-size", "600x900"} << QSize(600, 900) << true;
        // A half-given size must be rejected as a whole: the 600 is dropped and the default
        // 1280x720 stays.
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
        // Also checked for rejected input, so a failed parse must still leave a usable size.
        QCOMPARE(config.windowSize(), expected);
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
