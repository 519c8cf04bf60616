#include "services/preferences.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using velmora::Preferences;

// The personal lists store JSON texts with commas, quotes, slashes and emoji; they must come back
// byte for byte, also after the process ends.
class TestPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsLists_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("one json entry") << QStringList{QStringLiteral("{\"contentId\":\"12\",\"contentName\":\"Ação, \\\"Drama\\\" 💖\",\"cover\":\"http://x/a.png\"}")};
        QTest::newRow("several") << QStringList{"a", "b,c", "d/e", "\\u00e7"};
        QTest::newRow("one plain word") << QStringList{"series_1_season_1_episode_2"};
    }
    void roundTripsLists()
    {
        QFETCH(QStringList, list);
        Preferences preferences(QStringLiteral("0123456789abcdef"));
        preferences.setStringList("favorites_movie", list);
        QCOMPARE(preferences.getStringList("favorites_movie").value_or(QStringList{"missing"}), list);
    }

    void missingKeysAreMissing()
    {
        Preferences preferences(QStringLiteral("0123456789abcdef"));
        QVERIFY(!preferences.getString("video_position_nothing").has_value());
        QVERIFY(!preferences.getStringList("favorites_nothing").has_value());
    }

    void keysWithSlashesStayDistinct()
    {
        Preferences preferences(QStringLiteral("0123456789abcdef"));
        preferences.setString("video_position_a/b", "1");
        preferences.setString("video_position_a", "2");
        QCOMPARE(preferences.getString("video_position_a/b").value_or(""), QStringLiteral("1"));
        QCOMPARE(preferences.getString("video_position_a").value_or(""), QStringLiteral("2"));
    }

    // A second process reads what the first one wrote.
    void persistsAcrossProcesses()
    {
        const QString text = QStringLiteral("{\"position\":95,\"timestamp\":1700000000000}");
        if (qEnvironmentVariableIsSet("VELMORA_PREFERENCES_CHILD")) {
            Preferences preferences(QStringLiteral("0123456789abcdef"));
            QCOMPARE(preferences.getString("video_position_42").value_or(""), text);
            return;
        }
        {
            Preferences preferences(QStringLiteral("0123456789abcdef"));
            preferences.setString("video_position_42", text);
            preferences.flush();
        }
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELMORA_PREFERENCES_CHILD", "1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"persistsAcrossProcesses"});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }
};

int main(int argc, char *argv[])
{
    // Each run gets its own settings folder; a child process inherits the parent's.
    QTemporaryDir configHome;
    if (!qEnvironmentVariableIsSet("VELMORA_PREFERENCES_CHILD"))
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora Player");
    QCoreApplication app(argc, argv);
    TestPreferences test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preferences.moc"
