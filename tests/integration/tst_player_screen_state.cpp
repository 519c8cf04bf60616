// The main screen's state against the demo provider over loopback HTTP, the real keyring and a
// temporary preferences store.

#include "core/clock.h"
#include "core/console_log.h"
#include "async_test.h"
#include "demo_provider.h"
#include "logged_run.h"
#include "screen_test_env.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "services/playlist_factory.h"
#include "services/xtream_auth_service.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

// Upper bound in milliseconds, not a fixed delay: the QTRY macros poll and go on as soon as their
// condition holds, so a high value costs time only when a test fails.
constexpr int startLimitMs = 20000;

// The defaults describe a provider that starts up without error. A test overrides just the part it
// is about, such as the kind or the secondary colour.
ProviderConfig providerFor(const QString &dnsUrl, const QString &kind = QStringLiteral("xtream"),
                           const QString &secondaryColor = QStringLiteral("#445566"))
{
    return ProviderConfig(QStringLiteral("demo"), QStringLiteral("Demo"), dnsUrl, kind, std::nullopt,
                          QStringLiteral("#112233"), secondaryColor, true);
}

// Writes to the same login store the screen reads at start-up. That store outlives a single test,
// so each test saves or clears the login it needs before it starts a screen. A failing QVERIFY
// here returns from this helper only; the calling test carries on, already marked as failed.
void saveLogin(const ProviderConfig &provider, const QString &password = QString::fromLatin1(DemoProvider::password))
{
    QVERIFY(runTask(XtreamAuthService::saveLoginData(provider, QString::fromLatin1(DemoProvider::username), password)));
}

// Starts a screen for the provider and waits until its start-up run has ended.
std::unique_ptr<PlayerScreenState> startScreen(const ProviderConfig &provider)
{
    auto screen = std::make_unique<PlayerScreenState>();
    screen->setProvider(provider);
    screen->initState();
    // The QTRY macro contains a plain `return;`, which does not compile in a function that returns
    // a value, hence the void lambda around it. After a time-out the screen is still returned, and
    // the caller's own checks run against a screen that is loading.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), startLimitMs); }();
    return screen;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name. The tests share the demo server and its request log, the
// saved login, and the process-wide timings and clock, so whatever a test changes there must be
// set again or put back for the next one.
class TestPlayerScreenState : public QObject
{
    Q_OBJECT

private:
    // One server serves the whole class. Its request log keeps growing across tests, so a test
    // that compares the log clears it first.
    DemoProvider m_provider;

private Q_SLOTS:
    // Runs once before the other slots. If the server does not start, Qt Test skips the tests
    // rather than letting each one run into its time-out.
    void initTestCase() { QVERIFY(m_provider.start()); }

    void startUpLoadsCategoriesAndFirstTab()
    {
        const auto provider = providerFor(m_provider.baseUrl());
        saveLogin(provider);
        // Declared outside the lambda so that the screen outlives the log capture and can be
        // examined afterwards.
        std::unique_ptr<PlayerScreenState> screen;
        const QStringList log = logDuring([&] { screen = startScreen(provider); });
        QVERIFY2(screen->errorMessage().isEmpty(), qPrintable(screen->errorMessage()));
        QVERIFY(screen->isConnected());
        QVERIFY(!screen->catalogue().lists().categoriesByType.value(ContentType::Live).isEmpty());
        QVERIFY(!screen->catalogue().lists().categoriesByType.value(ContentType::Movie).isEmpty());
        QVERIFY(!screen->catalogue().lists().categoriesByType.value(ContentType::Series).isEmpty());
        QVERIFY(!screen->catalogue().lists().allContentByType.value(ContentType::Live).isEmpty());
        // Categories arrive for all three types at start-up, but content only for the tab shown
        // first. An empty movie list proves that the other tabs wait until they are selected.
        QVERIFY(screen->catalogue().lists().allContentByType.value(ContentType::Movie).isEmpty());
        // The count belongs to the current tab. With no search and no category chosen, it equals
        // the size of the whole live list.
        QCOMPARE(screen->catalogue().contentCount(), int(screen->catalogue().lists().allContentByType.value(ContentType::Live).size()));
        // The provider's primary colour string "#112233" has to come out as these three
        // components.
        QCOMPARE(screen->primaryColor(), QColor(0x11, 0x22, 0x33));
        // QStringList::contains compares whole lines, so each text must match a log line exactly.
        // Lines that end in a changing number are checked with filter() below, which matches a
        // part of the line.
        for (const char *line : {"✅ Modo inicial do app configurado: immersiveSticky", "✅ Serviço criado: xtream",
                                 "📡 Buscando categorias...", "✅ Categorias carregadas:",
                                 "🎬 Carregando todo o conteúdo para: live"})
            QVERIFY2(log.contains(QString::fromUtf8(line)), line);
        QVERIFY(log.filter(QStringLiteral("   - Movie: ")).size() == 1);
        QVERIFY(log.filter(QStringLiteral("✅ Conteúdo carregado para live: ")).size() == 1);
        // The password was used to log in during this capture, so this catches any log line that
        // would print it, even inside a longer text such as an address.
        for (const QString &line : log)
            QVERIFY2(!line.contains(QString::fromLatin1(DemoProvider::password)), qPrintable(line));
    }

    void startUpFailures_data()
    {
        QTest::addColumn<QString>("dnsUrl");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("secondaryColor");
        QTest::addColumn<QString>("password");  // null: no saved login at all
        QTest::addColumn<QString>("expected");
        // A marker that startUpFailures replaces with the demo server's address; any other value
        // in the column is used as it stands.
        const QString base = QStringLiteral("BASE");
        // QString() is null, while the "" of the next row becomes an empty string that is not
        // null. The test relies on that difference: null means no login is stored, empty means a
        // login is stored with an empty password.
        QTest::newRow("missing credentials") << base << "xtream" << "#445566" << QString()
                                             << "Exception: Credenciais não encontradas";
        QTest::newRow("empty password") << base << "xtream" << "#445566" << ""
                                        << "Exception: Configurações do servidor incompletas";
        // Nothing is expected to listen on port 1 of the loopback address, so the connection is
        // refused at once instead of running into a time-out.
        QTest::newRow("refused connection") << "http://127.0.0.1:1" << "xtream" << "#445566" << "demo123"
                                            << "Exception: Falha na conexão com o servidor";
        QTest::newRow("unsupported kind") << base << "ftp" << "#445566" << "demo123"
                                          << "Exception: Tipo de playlist não suportado: ftp";
        // The primary colour stays valid here, so the error can only come from parsing the
        // secondary one.
        QTest::newRow("bad secondary colour") << base << "xtream" << "#zz" << "demo123" << "Exception: Cor inválida: #zz";
    }

    void startUpFailures()
    {
        QFETCH(QString, dnsUrl);
        QFETCH(QString, kind);
        QFETCH(QString, secondaryColor);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        const auto provider =
            providerFor(dnsUrl == QLatin1String("BASE") ? m_provider.baseUrl() : dnsUrl, kind, secondaryColor);
        // Skipping the save would not be enough for the null row: a login left by an earlier test
        // would still be found. Logging out removes it.
        if (password.isNull())
            QVERIFY(runTask(XtreamAuthService::logout()));
        else
            saveLogin(provider, password);
        // Cleared after the login is stored and before the screen starts, so the log holds what
        // start-up itself sends.
        m_provider.clearRequestLog();
        std::unique_ptr<PlayerScreenState> screen;
        const QStringList log = logDuring([&] { screen = startScreen(provider); });
        QCOMPARE(screen->errorMessage(), expected);
        QVERIFY(log.contains(QStringLiteral("❌ Erro ao inicializar player: ") + expected));
        // Each of these failures must be found before the demo server is contacted. In the refused
        // row the address points elsewhere, so the log stays empty there as well.
        QCOMPARE(m_provider.requestLog(), QStringList());
    }

    void retryRunsTheWholeSequenceAgain()
    {
        // An address that refuses connections makes both runs fail in the same way, so the second
        // error can be compared with a known text.
        const auto provider = providerFor(QStringLiteral("http://127.0.0.1:1"));
        saveLogin(provider);
        auto screen = startScreen(provider);
        QVERIFY(!screen->errorMessage().isEmpty());
        const QStringList log = logDuring([&] {
            screen->retry();
            // No event loop runs between retry() and these two checks, so retry() itself must set
            // the loading flag and clear the old error. The wait below depends on it: if the flag
            // were raised later, the wait would end at once.
            QVERIFY(screen->isLoading());
            QVERIFY(screen->errorMessage().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), startLimitMs);
        });
        // The capture began after the first run had ended, so this line can only come from the
        // second one. It shows that retry goes back to creating the service and does not merely
        // repeat the connection test.
        QVERIFY(log.contains(QStringLiteral("✅ Serviço criado: xtream")));
        QCOMPARE(screen->errorMessage(), QStringLiteral("Exception: Falha na conexão com o servidor"));
    }

    void tabChangeClearsSearchAndCategoryButKeepsSort()
    {
        const auto provider = providerFor(m_provider.baseUrl());
        saveLogin(provider);
        auto screen = startScreen(provider);
        screen->catalogue().setSearchText(QStringLiteral("Canal"));
        // One toggle from the initial state switches alphabetical order on, which is the value
        // that has to survive the tab change below.
        screen->catalogue().toggleSort();
        // Entry 1 of the category list is the favourites entry, as the next line confirms.
        screen->catalogue().chooseCategory(1);
        QCOMPARE(screen->catalogue().selectedCategory().kind, SelectedCategory::Kind::Favorites);
        screen->selectTab(1);
        // Everything down to the sort check is read straight after selectTab(), so the reset has
        // to happen within that call and not when the new content arrives.
        QCOMPARE(screen->catalogue()._getCurrentType(), ContentType::Movie);
        QCOMPARE(screen->catalogue().searchText(), QString());
        QCOMPARE(screen->catalogue().searchQuery(), QString());
        QCOMPARE(screen->catalogue().selectedCategory().kind, SelectedCategory::Kind::All);
        QVERIFY(screen->catalogue().sortAlphabetically());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().lists().allContentByType.value(ContentType::Movie).isEmpty(), startLimitMs);
        // The list and the loading flag are waited for separately, because a filled list does not
        // by itself prove that the load has finished.
        QTRY_COMPARE(screen->catalogue().isLoadingContent(), false);
        // The count matches the full movie list only if neither the old search text "Canal" nor
        // the favourites choice still filters it.
        QCOMPARE(screen->catalogue().contentCount(), int(screen->catalogue().lists().allContentByType.value(ContentType::Movie).size()));
    }

    void categoryChosenTwiceDuringItsFetchSendsOneRequest()
    {
        // A server of its own, which delays only the get_vod_streams action by 400 ms. Start-up
        // keeps its normal speed, while a category fetch stays open long enough for a second
        // choice to fall inside it.
        DemoProvider slow;
        QVERIFY(slow.start({QStringLiteral("--delay-ms"), QStringLiteral("400"), QStringLiteral("--only-action"),
                            QStringLiteral("get_vod_streams")}));
        const auto provider = providerFor(slow.baseUrl());
        saveLogin(provider);
        auto screen = startScreen(provider);
        screen->selectTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().isLoadingContent(), startLimitMs);
        const auto entries = screen->catalogue().categoryEntries();
        const int index = 3;
        const QString categoryId = entries[index].category.id;
        // Includes the category id, so that the load of all movies started by selectTab() is not
        // counted along with the category's own fetch.
        const QString request = QStringLiteral("action=get_vod_streams category_id=") + categoryId;
        screen->catalogue().chooseCategory(index);
        // Checked before the event loop runs again: the loading mark must be set inside
        // chooseCategory(), both in the lists and in the model, because it is what a second choice
        // can be tested against.
        QVERIFY(screen->catalogue().lists().loadingCategories.value(categoryId));
        QVERIFY(screen->catalogue().categoryModel()->entries()[index].isLoading);
        // The first fetch is still in flight here, so this call must not send another request.
        screen->catalogue().chooseCategory(index);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().lists().loadingCategories.value(categoryId), startLimitMs);
        QCOMPARE(slow.countRequests(request), 1);
        QVERIFY(screen->catalogue().contentCount() > 0);
        // The category's entry must show the same number as the content area once the fetch has
        // ended.
        QCOMPARE(screen->catalogue().categoryModel()->entries()[index].count, screen->catalogue().contentCount());
        QCOMPARE(screen->catalogue().categoryModel()->entries()[index].isSelected, true);
        // The guard covers a running fetch only. Choosing the category again after it has ended
        // fetches it anew, which brings the total from 1 to 2.
        screen->catalogue().chooseCategory(index);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().lists().loadingCategories.value(categoryId), startLimitMs);
        QCOMPARE(slow.countRequests(request), 2);
    }

    // Whether start-up needs a user name and password is the kind's to say: an M3U address added by
    // hand may come without them, an Xtream account never does.
    void credentialsAskedByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path"); // after the demo's address; "-" for an empty address
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        const QString incomplete = QStringLiteral("Exception: Configurações do servidor incompletas");

        QTest::newRow("xtream without user name") << "xtream" << "" << "" << "demo123" << incomplete;
        QTest::newRow("xtream without password") << "xtream" << "" << "demo" << "" << incomplete;
        // The same kind with a password fails as unsupported in startUpFailures. Here the missing
        // password is reported first, so an unknown kind is treated as one that needs credentials,
        // and that check comes before the kind is looked up.
        QTest::newRow("unknown kind without password") << "ftp" << "" << "demo" << "" << incomplete;
        // An empty expected text means that start-up has to succeed.
        QTest::newRow("m3u without either") << "m3u" << "/playlist.m3u" << "" << "" << "";
        // The upper-case kind also shows that the kind is matched without regard to case.
        QTest::newRow("m3u with both") << "M3U" << "/playlist.m3u" << "demo" << "demo123" << "";
        // Credentials are optional for this kind, but the address is not.
        QTest::newRow("m3u without an address") << "m3u" << "-" << "" << "" << incomplete;
    }

    void credentialsAskedByKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        const auto provider = providerFor(path == u"-" ? QString() : m_provider.baseUrl() + path, kind);
        // Calls the service directly because the user name varies by row, whereas saveLogin()
        // always stores the demo one.
        QVERIFY(runTask(XtreamAuthService::saveLoginData(provider, username, password)));
        m_provider.clearRequestLog();
        auto screen = startScreen(provider);
        QCOMPARE(screen->errorMessage(), expected);
        // A row that expects an error must fail before any request goes out, and it has no content
        // to check.
        if (!expected.isEmpty()) {
            QCOMPARE(m_provider.requestLog(), QStringList());
            return;
        }
        QVERIFY(screen->isConnected());
        QVERIFY(screen->catalogue().contentCount() > 0);
    }

    // The screen holds the account the connection test reported, read from that same answer.
    void accountComesWithTheConnectionTest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("present");

        QTest::newRow("xtream") << "xtream" << "" << true;
        QTest::newRow("m3u, which has no account") << "m3u" << "/playlist.m3u" << false;
    }

    void accountComesWithTheConnectionTest()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(bool, present);
        const auto provider = providerFor(m_provider.baseUrl() + path, kind);
        saveLogin(provider);
        m_provider.clearRequestLog();
        auto screen = startScreen(provider);
        QVERIFY2(screen->errorMessage().isEmpty(), qPrintable(screen->errorMessage()));
        // An M3U start-up succeeds without an account, so its absence must not show up as an
        // error.
        QCOMPARE(screen->account().present(), present);
        if (!present)
            return;
        QCOMPARE(screen->account().statusText(), QStringLiteral("Ativa"));
        QCOMPARE(screen->account().connectionsText(), QStringLiteral("0 de 2"));
        // The anchors match only entries with nothing after the path, which leaves out requests
        // logged with an action. Exactly one such entry means the account was not fetched by a
        // second request after the connection test.
        const QRegularExpression accountRequest(QStringLiteral("^GET /player_api.php$"));
        QTRY_COMPARE(m_provider.requestLog().filter(accountRequest).size(), 1);
    }

    void m3uProviderEndToEnd()
    {
        const auto provider = providerFor(m_provider.baseUrl() + QStringLiteral("/playlist.m3u"), QStringLiteral("m3u"));
        saveLogin(provider);
        auto screen = startScreen(provider);
        QVERIFY2(screen->errorMessage().isEmpty(), qPrintable(screen->errorMessage()));
        QVERIFY(!screen->catalogue().lists().categoriesByType.value(ContentType::Live).isEmpty());
        QVERIFY(screen->catalogue().contentCount() > 0);
        const auto entries = screen->catalogue().categoryEntries();
        // Makes sure that index 2 is a category from the playlist and not a built-in entry such as
        // the favourites, or the checks below would prove nothing.
        QCOMPARE(entries[2].category.kind, SelectedCategory::Kind::Provider);
        screen->catalogue().chooseCategory(2);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->catalogue().isLoadingContent(), startLimitMs);
        QVERIFY(screen->errorMessage().isEmpty());
        QVERIFY(screen->catalogue().contentCount() > 0);
        // Strictly fewer than all live channels: the category has to narrow the list. With the
        // check above, the count lies between 1 and the full size minus 1.
        QVERIFY(screen->catalogue().contentCount() < int(screen->catalogue().lists().allContentByType.value(ContentType::Live).size()));
    }

    void logoutClearsTheLoginAndAsksForTheLoginScreen()
    {
        const auto provider = providerFor(m_provider.baseUrl());
        saveLogin(provider);
        auto screen = startScreen(provider);
        // Connected before logout() is called, so the signal is counted even if it is emitted
        // during the call.
        QSignalSpy logout(screen.get(), &PlayerScreenState::logoutRequested);
        screen->logout();
        QTRY_COMPARE(logout.size(), 1);
        // Comparing with an optional that holds false tells a real "not logged in" answer apart
        // from no answer at all.
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional<bool>(false));
    }

    void wakeLockComesBackUntilDisposed()
    {
        // The timings are shared by the whole process, so they are shortened before the screen is
        // created and put back at the end of the test.
        ScreenTimings::current() = {std::chrono::milliseconds(40), std::chrono::milliseconds(40)};
        // A start-up that fails at once keeps the provider out of this test.
        auto screen = startScreen(providerFor(m_provider.baseUrl(), QStringLiteral("xtream"), QStringLiteral("bad")));
        // A channel address is made locally, so a service of an unreachable provider is enough to play one.
        screen->useService(PlaylistFactory::createService(QStringLiteral("xtream"), QStringLiteral("http://127.0.0.1:9"),
                                                          QStringLiteral("demo"), QStringLiteral("demo123")));
        Channel channel;
        channel.id = QStringLiteral("1");
        channel.name = QStringLiteral("Canal 1");

        // While a stream is set and has not ended, the wake lock comes back after anything turned it off.
        QTest::qWait(100);
        QVERIFY(!screen->wakeLock().isActive());
        screen->playback()._playContent(channel);
        QVERIFY(!screen->playback().videoUrl().isEmpty());
        // Stands for anything that releases the lock during playback. The next line waits for the
        // timer to take it again.
        screen->wakeLock().disable();
        QTRY_VERIFY(screen->wakeLock().isActive());

        // The address stays set after the screen is gone; nothing brings the lock back.
        screen->dispose();
        QVERIFY(!screen->wakeLock().isActive());
        // Five intervals of 40 ms, enough for a timer that survived dispose() to show itself by
        // taking the lock again.
        QTest::qWait(200);
        QVERIFY(!screen->wakeLock().isActive());
        ScreenTimings::current() = {};
    }

    // Once the live channels are in, the guide loads in the background; the cleaning timer later
    // drops the guides cached more than an hour ago.
    void guideLoadsAfterLiveChannelsAndTheTimerCleansIt()
    {
        // Only the first interval is short. The second, at 60 seconds, is too long to play a part
        // in the clean-up awaited below, as QTRY_VERIFY waits five seconds by default.
        ScreenTimings::current() = {std::chrono::milliseconds(40), std::chrono::seconds(60)};
        const auto provider = providerFor(m_provider.baseUrl());
        saveLogin(provider);
        // Attached before the screen starts, because the background load may write its line before
        // startScreen() returns.
        QSignalSpy lines(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        auto screen = startScreen(provider);
        const auto backgroundDone = [&] {
            return std::any_of(lines.begin(), lines.end(), [](const QList<QVariant> &line) {
                return line.value(0).toString().startsWith(QStringLiteral("🎯 EPG carregado em background para 20 canais"));
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(backgroundDone(), 20000);
        // Twenty channels fetched; the one without a guide and the one with placeholder titles only
        // are not cached.
        QCOMPARE(screen->guide()->epgCache().size(), 18);
        QVERIFY(!screen->guide()->epgCache().contains(QString::number(DemoProvider::noGuideChannel)));
        QVERIFY(!screen->guide()->epgCache().contains(QString::number(DemoProvider::untitledGuideChannel)));

        // 3700 seconds is 100 more than an hour, so every guide cached just now counts as too old
        // without the test having to wait.
        const QDateTime later = QDateTime::currentDateTime().addSecs(3700);
        // The lambda holds a copy of the fixed time, so the replaced clock stands still until it
        // is reset below. The next run of the cleaning timer sees the guides as expired.
        Clock::setSource([later] { return later; });
        QTRY_VERIFY(screen->guide()->epgCache().isEmpty());
        QVERIFY(screen->guide()->programsByChannel().isEmpty());
        // Takes the fixed time out again; the clock is shared, and later tests would otherwise run
        // with it.
        Clock::setSource({});
        ScreenTimings::current() = {};
    }

    // Focus in the search box moves the TV focus position onto it; losing it there changes nothing.
    void searchBoxFocusTakesTheTopBarPlace()
    {
        // Neither a provider nor initState() is needed, since moving the focus position does not
        // depend on start-up.
        PlayerScreenState screen;
        screen.tvFocus().setArea(FocusArea::Categories);
        screen.tvFocus().setIndex(4);
        // Starting from another area with index 4 shows that both values are replaced: the
        // position becomes area 0, index 3.
        screen.searchFocusChanged(true);
        QCOMPARE(screen.tvFocus().area(), 0);
        QCOMPARE(screen.tvFocus().index(), 3);
        screen.tvFocus().setArea(FocusArea::Content);
        screen.searchFocusChanged(false);
        QCOMPARE(screen.tvFocus().area(), 2);
    }

    void nothingRunsAfterTheScreenIsGone()
    {
        const auto provider = providerFor(m_provider.baseUrl());
        saveLogin(provider);
        m_provider.clearRequestLog();
        const QStringList log = logDuring([&] {
            {
                // The inner block destroys the screen right after initState(), before the event
                // loop has run. Start-up work that is still queued must not go on without it.
                PlayerScreenState screen;
                screen.setProvider(provider);
                screen.initState();
            }
            // Runs the event loop for a second, giving any leftover start-up step the chance to
            // write a log line or send a request.
            QTest::qWait(1000);
        });
        QVERIFY(log.filter(QStringLiteral("Serviço criado")).isEmpty());
        // Going away in the middle of start-up is not a failure, so no error may be logged for it
        // either.
        QVERIFY(log.filter(QStringLiteral("Erro ao inicializar")).isEmpty());
        QCOMPARE(m_provider.requestLog(), QStringList());
    }
};

int main(int argc, char *argv[])
{
    // Comes first, so that preferences are redirected before the application or a test can open
    // the store.
    isolatePreferences();
    QCoreApplication app(argc, argv);
    nameApplication();
    // Created after the application object, because the tests and their server rely on a running
    // Qt event loop.
    TestPlayerScreenState test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_screen_state.moc"
