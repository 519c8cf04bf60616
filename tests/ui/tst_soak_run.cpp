// The main screen against a provider that fails in every way real ones do: status 500, truncated
// JSON, an HTML page instead of JSON, answers that come after the time limit, a playlist with
// garbage lines and a 5 MB line. Each time the window must keep drawing and answering, show the
// texts the user expects, and leave the stored personal lists (favourites, continue watching,
// saved positions, watched episodes) exactly as they were.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"

#include <QQuickStyle>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 25000;
const QString noContent = QStringLiteral("Nenhum conteúdo\ndisponível");

enum class Kind { Xtream, M3U };

// Every key of the program's preferences store with its value, as written to disk, but for the
// saved providers' tiles and which one is current: opening a provider writes those.
QVariantMap storedPreferences()
{
    QSettings settings(QStringLiteral("Velmora"), QStringLiteral("Velmora Player"));
    settings.sync();
    static const QRegularExpression bookkeeping(QStringLiteral("^providers/(current|[0-9a-f]+/tile/.*)$"));
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        if (!bookkeeping.match(key).hasMatch())
            values.insert(key, settings.value(key));
    return values;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSoakRun : public QObject
{
    Q_OBJECT
    MainScreenApp m_app;
    QVariantMap m_seeded;

    PlayerScreenState *state() const { return m_app.state(); }

    void showAll(int tab)
    {
        state()->catalogue().changeTab(tab);
        state()->catalogue().chooseCategory(0);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent(), waitMs);
    }

    // The first item of the tab's whole list, once that list (not the previous tab's) is shown.
    ContentItem firstItem(int tab)
    {
        showAll(tab);
        const QString type = QStringList{"live", "movie", "series"}.at(tab);
        const auto shown = [&] {
            const CurrentContent &content = state()->catalogue().contentModel()->content();
            return content.size() > 0 && contentTypeKey(_getContentType(content.at(0))) == type;
        };
        [&] { QTRY_VERIFY_WITH_TIMEOUT(shown(), waitMs); }();
        return state()->catalogue().contentModel()->content().at(0);
    }

    // The window still draws a frame and takes the search text the user types.
    void expectResponsive()
    {
        QSignalSpy frames(m_app.window(), &QQuickWindow::frameSwapped);
        state()->catalogue().setSearchText(QStringLiteral("zzzz"));
        QTRY_COMPARE(state()->catalogue().emptyStateMessage(), QStringLiteral("Nenhum resultado\npara \"zzzz\""));
        QTRY_VERIFY(frames.count() > 0);
        state()->catalogue().setSearchText(QString());
        QTRY_COMPARE(state()->catalogue().searchQuery(), QString());
    }

    // Channels, or the empty list's text when their answer failed.
    void expectChannelList(bool listed)
    {
        showAll(0);
        if (listed) {
            QTRY_VERIFY(state()->catalogue().contentCount() > 0);
            return;
        }
        QCOMPARE(state()->catalogue().contentCount(), 0);
        QTRY_COMPARE(findShownNamed(m_app.window(), QStringLiteral("emptyStateText"))->property("text").toString(),
                     noContent);
    }

    // The error view shows the failure, and retrying runs the start-up again to the same end.
    void expectErrorViewRetries(const QString &errorText)
    {
        QQuickItem *message = nullptr;
        QTRY_VERIFY((message = findShownNamed(m_app.window(), QStringLiteral("errorMessage"))));
        QCOMPARE(message->property("text").toString(), errorText);
        QSignalSpy frames(m_app.window(), &QQuickWindow::frameSwapped);
        state()->retry();
        QTRY_VERIFY_WITH_TIMEOUT(!state()->isLoading() && frames.count() > 0, waitMs);
        QCOMPARE(state()->errorMessage(), errorText);
    }

    // The stored favourite of each type, and the movie to continue, are still offered.
    void expectPersonalListsShown()
    {
        for (int tab : {0, 1, 2}) {
            showAll(tab);
            state()->catalogue().chooseCategory(1);
            QTRY_COMPARE(state()->catalogue().contentCount(), 1);
        }
        showAll(1);
        state()->catalogue().chooseCategory(2);
        QTRY_COMPARE(state()->catalogue().contentCount(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        // Earlier tests of a run leave their own personal lists in the store.
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora Player")).remove(QStringLiteral("providers"));
        DemoProvider demo;
        QVERIFY(demo.start());
        // Each provider has its own lists.
        for (const Kind kind : {Kind::M3U, Kind::Xtream}) {
            QVERIFY(m_app.open(kind == Kind::Xtream ? MainScreenApp::xtreamProvider(demo) : MainScreenApp::m3uProvider(demo)));
            QCOMPARE(state()->errorMessage(), QString());
            PersonalLists &lists = state()->personalLists();
            lists._toggleFavorite(firstItem(0));
            const ContentItem movie = firstItem(1);
            lists._toggleFavorite(movie);
            lists._saveToContinueWatching(movie, std::chrono::seconds(95));
            lists._toggleFavorite(firstItem(2));
            lists._markAsWatched(QStringLiteral("7001"));
            m_app.close();
        }
        m_seeded = storedPreferences();
        QVERIFY(m_seeded.size() >= 4);
    }

    void failingProvider_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<bool>("channelsListed");
        const QString noConnection = QStringLiteral("Exception: Falha na conexão com o servidor");
        QTest::newRow("status 500") << Kind::Xtream << QStringList{"--fail-status", "500"} << noConnection << false;
        QTest::newRow("truncated JSON") << Kind::Xtream << QStringList{"--malformed"} << noConnection << false;
        QTest::newRow("HTML instead of JSON") << Kind::Xtream << QStringList{"--not-json"} << noConnection << false;
        QTest::newRow("playlist status 500") << Kind::M3U << QStringList{"--fail-status", "500"} << noConnection << false;
        QTest::newRow("login past the time limit")
            << Kind::Xtream << QStringList{"--only-action", "login", "--delay-ms", "11000"} << noConnection << false;
        // Lists have no time limit: a slow one arrives late.
        QTest::newRow("slow channel list")
            << Kind::Xtream << QStringList{"--only-action", "get_live_streams", "--delay-ms", "3000"} << QString() << true;
        // Only the answers of one action fail: the screen comes up with the rest.
        QTest::newRow("channels truncated")
            << Kind::Xtream << QStringList{"--only-action", "get_live_streams", "--malformed"} << QString() << false;
        QTest::newRow("movies status 500")
            << Kind::Xtream << QStringList{"--only-action", "get_vod_streams", "--fail-status", "500"} << QString() << true;
        QTest::newRow("guide past the time limit")
            << Kind::Xtream << QStringList{"--only-action", "get_short_epg", "--delay-ms", "11000"} << QString() << true;
        QTest::newRow("guide as HTML") << Kind::Xtream << QStringList{"--only-action", "get_short_epg", "--not-json"}
                                       << QString() << true;
        QTest::newRow("truncated playlist") << Kind::M3U << QStringList{"--malformed"} << QString() << true;
        QTest::newRow("garbage playlist") << Kind::M3U << QStringList{"--garbage-playlist"} << QString() << true;
    }

    void failingProvider()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, faults);
        QFETCH(QString, errorText);
        QFETCH(bool, channelsListed);
        DemoProvider demo;
        QVERIFY(demo.start(faults));
        QVERIFY(m_app.open(kind == Kind::Xtream ? MainScreenApp::xtreamProvider(demo) : MainScreenApp::m3uProvider(demo)));
        QCOMPARE(state()->errorMessage(), errorText);
        if (errorText.isEmpty()) {
            expectChannelList(channelsListed);
            expectResponsive();
            expectPersonalListsShown();
        } else {
            expectErrorViewRetries(errorText);
        }
        m_app.close();
        QCOMPARE(storedPreferences(), m_seeded);
    }

    // The good entries around the garbage all arrive, and the entry on the 5 MB line is listed
    // and drawn like any other.
    void garbagePlaylistKeepsItsGoodEntries()
    {
        DemoProvider demo;
        QVERIFY(demo.start({QStringLiteral("--garbage-playlist")}));
        QVERIFY(m_app.open(MainScreenApp::m3uProvider(demo)));
        showAll(0);
        QTRY_VERIFY(state()->catalogue().contentCount() > 60);
        state()->catalogue().setSearchText(QStringLiteral("Linha de 5 MB"));
        QTRY_COMPARE(state()->catalogue().contentCount(), 1);
        QTRY_VERIFY(findShownNamed(m_app.window(), QStringLiteral("contentCard")));
        expectResponsive();
        m_app.close();
        QCOMPARE(storedPreferences(), m_seeded);
    }
};

QTEST_MAIN(TestSoakRun)
#include "tst_soak_run.moc"
