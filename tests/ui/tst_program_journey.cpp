// The real program, as a user starts it, against a demo provider with a large catalogue (5,000
// channels, 100,000 movies): keys typed on the Xvfb display with xdotool log in, open "Filmes" and a
// category, play a movie, go full screen and back, play a movie whose media is missing, and log out.
// The provider sends every stream on through a redirect, and one provider logo is missing. The
// console (standard output and standard error together, as a launcher's journal gets them) must show
// the journey's lines and never the password, a stream address or a picture address.

#include "async_test.h"
#include "demo_provider.h"
#include "services/xtream_auth_service.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr int stepMs = 60000;

} // namespace

class TestProgramJourney : public QObject
{
    Q_OBJECT

    DemoProvider m_demo;
    QProcess m_program;
    QString m_console;
    QString m_windowId;

    // Keys go to the program's window through the X server, spaced beyond the 150 ms debounce.
    void keys(const QStringList &names)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                             QStringLiteral("250")} + names);
        QVERIFY(xdotool.waitForFinished(30000));
        QCOMPARE(xdotool.exitCode(), 0);
    }

    void typeText(const QString &text)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                  QStringLiteral("60"), text});
        QVERIFY(xdotool.waitForFinished(30000));
    }

    int count(const QString &line) const { return int(m_console.count(line)); }

    void waitForLine(const QString &line, int occurrences = 1)
    {
        QTRY_VERIFY_WITH_TIMEOUT(count(line) >= occurrences, stepMs);
    }

    void focusProgramWindow()
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                 QString::number(m_program.processId())});
        QVERIFY(search.waitForFinished(stepMs));
        m_windowId = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
        QVERIFY(!m_windowId.isEmpty());
        QProcess focus;
        focus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_windowId});
        QVERIFY(focus.waitForFinished(stepMs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(runTask(velmora::XtreamAuthService::logout()));
        QVERIFY(m_demo.start({QStringLiteral("--channels"), QStringLiteral("5000"), QStringLiteral("--movies"),
                              QStringLiteral("100000"), QStringLiteral("--redirect-streams")}));
        connect(&m_program, &QProcess::readyReadStandardOutput, this,
                [this] { m_console += QString::fromUtf8(m_program.readAllStandardOutput()); });
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(QStringLiteral(VELMORA_PLAYER_BIN),
                        {QStringLiteral("--directory-url"), m_demo.baseUrl(), QStringLiteral("--window-size"),
                         QStringLiteral("1280x720")});
        QVERIFY(m_program.waitForStarted());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "console of the program:\n" << m_console;
    }

    void cleanupTestCase()
    {
        m_program.terminate();
        if (!m_program.waitForFinished(10000))
            m_program.kill();
    }

    void journeyByKeys()
    {
        focusProgramWindow();
        // The provider directory arrives, then the provider button takes the focus.
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("/api/providers")) > 0, stepMs);
        QTest::qWait(1000);
        // Provider button, first provider, user name, password, login button.
        keys({QStringLiteral("Return")});
        QTest::qWait(1500);
        keys({QStringLiteral("Return")});
        QTest::qWait(800);
        typeText(QStringLiteral("demo"));
        keys({QStringLiteral("Return")});
        typeText(QString::fromLatin1(DemoProvider::password));
        keys({QStringLiteral("Return"), QStringLiteral("Return")});
        waitForLine(QStringLiteral("📺 Modo TV detectado - Ativando navegação por controle remoto"));
        waitForLine(QStringLiteral("✅ Conteúdo carregado para live: 5000 itens"));

        keys({QStringLiteral("Right")});
        waitForLine(QStringLiteral("🔄 Mudando para tab: Filmes"));
        waitForLine(QStringLiteral("✅ Conteúdo carregado para movie: 100000 itens"));
        // Down into the categories, to the first provider category, and open it.
        keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Return")});
        waitForLine(QStringLiteral("📥 Carregando conteúdo da categoria: "));
        waitForLine(QStringLiteral("✅ Conteúdo carregado: "));
        QTest::qWait(500);  // the focus moves to the list after the next frame

        keys({QStringLiteral("Down"), QStringLiteral("Return")});
        waitForLine(QStringLiteral("▶️ Reproduzindo: "));
        keys({QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Return")});
        waitForLine(QStringLiteral("✅ Entrou em tela cheia"));
        keys({QStringLiteral("Escape")});
        waitForLine(QStringLiteral("✅ Saiu da tela cheia e restaurou sistema"));

        // Back to the categories, into the next one, and its first movie: its media is missing.
        keys({QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Return")});
        waitForLine(QStringLiteral("✅ Conteúdo carregado: "), 2);
        QTest::qWait(500);
        keys({QStringLiteral("Return")});
        waitForLine(QStringLiteral("▶️ Reproduzindo: Filme Indisponível (2020)"));
        waitForLine(QStringLiteral("❌ Erro no player: "));
        QVERIFY(m_demo.countRequests(QStringLiteral("/movie/100002.mp4 token=balanced")) > 0);

        // Back to the top bar and along it to the logout button.
        keys({QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("Right"), QStringLiteral("Right"),
              QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
              QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!runTask(velmora::XtreamAuthService::getUserCredentials()).value().has_value(),
                                 stepMs);
        QVERIFY(m_program.state() == QProcess::Running);

        QVERIFY2(!m_console.contains(QString::fromLatin1(DemoProvider::password)), "the password reached the log");
        static const QRegularExpression streamAddress(QStringLiteral("/(live|movie|series)/[^ ]+/[^ ]+/"));
        QVERIFY2(!m_console.contains(streamAddress), "a stream address reached the log");
        QVERIFY(!m_console.contains(m_demo.baseUrl() + QStringLiteral("/live")));
        QVERIFY2(!m_console.contains(QStringLiteral("missing-provider.svg")), "a picture address reached the log");
    }
};

QTEST_MAIN(TestProgramJourney)
#include "tst_program_journey.moc"
