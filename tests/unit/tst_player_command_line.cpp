#include <QProcess>
#include <QtTest>

// --help and --version of the built program, on a machine without any display: a package check
// (and a user on a text console) runs them there, and the program must answer before it reaches
// for a window system.
class TestPlayerCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("expectedLines");
        const QString version = QStringLiteral("Velmora Player " VELMORA_PROJECT_VERSION);
        QTest::newRow("--version") << "--version" << QStringList{version};
        QTest::newRow("-v") << "-v" << QStringList{version};
        QTest::newRow("--help") << "--help"
                                << QStringList{"Usage: velmora-player [options]", "  -h, --help",
                                               "  -v, --version", "  --directory-url <url>",
                                               "  --window-size <size>"};
    }
    void answersWithoutDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, expectedLines);
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("DISPLAY"), QString());
        player.setProcessEnvironment(environment);
        player.start(QStringLiteral(VELMORA_PLAYER_BIN), {option});
        QVERIFY(player.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(player.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(player.readAllStandardError());
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QVERIFY2(player.exitCode() == 0, qPrintable(errors));
        QCOMPARE(errors, QString());
        const QStringList lines = output.split(u'\n');
        for (const QString &expected : expectedLines)
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString &line) { return line.startsWith(expected); }),
                     qPrintable(expected + QStringLiteral(" missing from:\n") + output));
        QVERIFY2(output.startsWith(expectedLines.first()), qPrintable(output));
        QVERIFY(output.endsWith(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TestPlayerCommandLine)
#include "tst_player_command_line.moc"
