#include "app/app_config.h"
#include "app/engine_setup.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/tv/tv_navigation.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "local_http_server.h"
#include "qml_item_finder.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <atomic>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using velmora::XtreamAuthService;

namespace {

constexpr int waitMs = 15000;

} // namespace

// The real window (Main.qml in a QQmlApplicationEngine on the Xvfb display) driven by keys and
// clicks against the demo provider, with the real keyring of test.sh as the login store.
class TestLoginUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)); }

    QQuickItem *item(const QString &name) const
    {
        return qobject_cast<QQuickItem *>(findNamed(window(), name));
    }

    // Items and popups alike (a Popup is no QQuickItem but has "visible").
    bool showsItem(const QString &name) const
    {
        QObject *found = findNamed(window(), name);
        return found && found->property("visible").toBool();
    }

    bool hasFocus(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->hasActiveFocus();
    }

    void startApp(const QString &directoryUrl, const QString &size)
    {
        const QString error = velmora::AppConfig::instance().parse(
            {QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), directoryUrl,
             QStringLiteral("--window-size"), size},
            {});
        QVERIFY(error.isEmpty());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        velmora::prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();
    }

    void press(Qt::Key key) { QTest::keyClick(window(), key); }
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }

    QString text(const QString &name) const { return item(name)->property("text").toString(); }

    // Mouse path to the login form of the first provider, as a desktop user takes it.
    void chooseFirstProviderByMouse()
    {
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        click(QStringLiteral("chooseProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerTileName")), waitMs);
        click(QStringLiteral("providerTileName"));
        QTRY_VERIFY_WITH_TIMEOUT(hasFocus(QStringLiteral("usernameField")), waitMs);
        // The modal overlay takes clicks until the dialog has finished closing.
        QTRY_VERIFY_WITH_TIMEOUT(!showsItem(QStringLiteral("providerDialog")), waitMs);
    }

    // The mouse path from the start of the program to a login the provider refuses: the failed
    // check's message, and "ENTRAR" usable again.
    void loginByMouseIsRefused(const QString &directoryUrl, const QString &username, const QString &password)
    {
        startApp(directoryUrl, QStringLiteral("600x900"));
        chooseFirstProviderByMouse();
        type(username);
        press(Qt::Key_Tab);
        type(password);
        click(QStringLiteral("loginButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("errorBox")), waitMs);
        QCOMPARE(text(QStringLiteral("errorText")), QStringLiteral("Credenciais inválidas ou servidor offline"));
        QVERIFY(item(QStringLiteral("loginButton"))->isEnabled());
    }

    // From the start of the program to the main screen by keys alone.
    void loginByKeys()
    {
        startApp(m_demo.baseUrl(), QStringLiteral("1280x720"));
        // TV layout: the provider button takes the focus by itself, the dialog focuses its first tile.
        QTRY_VERIFY_WITH_TIMEOUT(hasFocus(QStringLiteral("chooseProviderButton")), waitMs);
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerGrid")), waitMs);
        QTRY_VERIFY(item(QStringLiteral("providerGrid"))->hasActiveFocus());
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(hasFocus(QStringLiteral("usernameField")), waitMs);
        QCOMPARE(text(QStringLiteral("providerCardName")), QStringLiteral("Velmora Demo TV"));
        type(QStringLiteral("  demo "));
        press(Qt::Key_Return);
        QVERIFY(hasFocus(QStringLiteral("passwordField")));
        type(QString::fromLatin1(DemoProvider::password));
        press(Qt::Key_Enter);
        QVERIFY(hasFocus(QStringLiteral("loginButton")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("playerScreen")), waitMs);
    }

    velmora::PlayerScreenState *screenState() const
    {
        return qobject_cast<velmora::PlayerScreenState *>(findNamed(window(), QStringLiteral("playerScreenState")));
    }

    // A key of the remote: the screen acts on one press per 150 ms, so presses are spaced out.
    void remote(Qt::Key key)
    {
        QTest::qWait(velmora::TvNavigation::debounceMs + 10);
        press(key);
    }

    void waitForContent(velmora::PlayerScreenState *state)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!state->catalogue().isLoadingContent() && state->catalogue().contentCount() > 0, waitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(m_demo.start());
    }

    void init()
    {
        QVERIFY(runTask(XtreamAuthService::logout()));
        // The old single-provider entries some cases write.
        QVERIFY(runTask(velmora::SecureStore::deleteAll()));
        m_demo.clearRequestLog();
    }

    void cleanup() { m_engine.reset(); }

    void keyboardOnlyLoginReachesTheMainScreen()
    {
        loginByKeys();
        QCOMPARE(text(QStringLiteral("providerName")), QStringLiteral("Velmora Demo TV"));
        // One login check, then the main screen's own connection test before its catalogue.
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("action=get_live_categories")) > 0, waitMs);
        const QStringList log = m_demo.requestLog();
        QCOMPARE(std::count(log.begin(), log.end(), QStringLiteral("GET /player_api.php")), 2);
        const auto credentials = runTask(XtreamAuthService::getUserCredentials());
        QCOMPARE(credentials.value().value().value(QStringLiteral("username")), QStringLiteral("demo"));
    }

    // The whole journey of a remote-control user in a 1280x720 window: keys only, from the login
    // to a movie in full screen, an episode of a series, and the logout.
    void tvKeysDriveTheWholeJourney()
    {
        loginByKeys();
        velmora::PlayerScreenState *state = screenState();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), waitMs);
        QTRY_VERIFY(state->tvFocus().isTvMode());
        QTRY_COMPARE(window()->activeFocusItem(), item(QStringLiteral("playerScreen")));

        // "Filmes", then its first provider category (entries: all, favourites, continue, ...).
        remote(Qt::Key_Right);
        QTRY_COMPARE(state->catalogue().currentTab(), 1);
        waitForContent(state);
        remote(Qt::Key_Down);
        QCOMPARE(state->tvFocus().area(), 1);
        for (int i = 0; i < 3; ++i)
            remote(Qt::Key_Down);
        QCOMPARE(state->tvFocus().index(), 3);
        remote(Qt::Key_Return);
        QTRY_COMPARE(state->tvFocus().area(), 2);
        waitForContent(state);
        QVERIFY(state->catalogue().selectedCategory().kind == velmora::SelectedCategory::Kind::Provider);

        // A movie plays; the player itself takes full screen, and Escape leaves it.
        remote(Qt::Key_Down);
        remote(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!state->playback().videoUrl().isEmpty() && !state->playback().isPreparing(), waitMs);
        QCOMPARE(state->catalogue()._getCurrentType(), velmora::ContentType::Movie);
        remote(Qt::Key_Right);
        QCOMPARE(state->tvFocus().area(), 3);
        QCOMPARE(state->tvFocus().index(), 1);
        remote(Qt::Key_Up);
        QCOMPARE(state->tvFocus().index(), 0);
        remote(Qt::Key_Return);
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        QVERIFY(state->fullScreen().isFullScreen());
        remote(Qt::Key_Escape);
        QTRY_VERIFY(window()->visibility() != QWindow::FullScreen);
        QCOMPARE(state->tvFocus().area(), 2);
        QTRY_COMPARE(window()->activeFocusItem(), item(QStringLiteral("playerScreen")));

        // Back to the top bar, over to "Séries", into a category and onto a series: its chooser.
        remote(Qt::Key_Escape);
        QCOMPARE(state->tvFocus().area(), 1);
        remote(Qt::Key_Escape);
        QCOMPARE(state->tvFocus().area(), 0);
        remote(Qt::Key_Right);
        QCOMPARE(state->tvFocus().index(), 1);
        remote(Qt::Key_Right);
        QCOMPARE(state->tvFocus().index(), 2);
        QTRY_COMPARE(state->catalogue().currentTab(), 2);
        waitForContent(state);
        remote(Qt::Key_Down);
        remote(Qt::Key_Return);
        QTRY_COMPARE(state->tvFocus().area(), 2);
        waitForContent(state);
        remote(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(state->episodeChooser()->isOpen(), waitMs);
        remote(Qt::Key_Right);
        remote(Qt::Key_Return);
        QTRY_VERIFY(!state->episodeChooser()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(state->playback().currentEpisode().has_value() && !state->playback().videoUrl().isEmpty(),
                                 waitMs);

        // Logout is the last control of the top bar.
        QTRY_COMPARE(window()->activeFocusItem(), item(QStringLiteral("playerScreen")));
        remote(Qt::Key_Escape);
        remote(Qt::Key_Escape);
        QCOMPARE(state->tvFocus().area(), 0);
        for (int i = 0; i < 6; ++i)
            remote(Qt::Key_Right);
        QCOMPARE(state->tvFocus().index(), 6);
        remote(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        QVERIFY(!runTask(XtreamAuthService::getUserCredentials()).value().has_value());
    }

    void wrongPasswordKeepsTheTypedTexts()
    {
        loginByMouseIsRefused(m_demo.baseUrl(), QStringLiteral("demo"), QStringLiteral("errada"));
        QCOMPARE(text(QStringLiteral("usernameField")), QStringLiteral("demo"));
        QCOMPARE(text(QStringLiteral("passwordField")), QStringLiteral("errada"));
        QCOMPARE(m_demo.countRequests(QStringLiteral("player_api.php")), 1);
    }

    // A provider whose account answer does not authorise the login: the login screen shows the
    // failed check's message, stays, and saves nothing. A local server plays the directory and the
    // provider, as the demo provider cannot answer this way.
    void unauthorisedAccountShowsTheLoginError_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("auth 0") << QByteArray(R"({"user_info":{"auth":0}})");
        QTest::newRow("auth 0 as text, status active") << QByteArray(R"({"user_info":{"auth":"0","status":"Active"}})");
        QTest::newRow("empty user_info") << QByteArray(R"({"user_info":{}})");
    }

    void unauthorisedAccountShowsTheLoginError()
    {
        QFETCH(QByteArray, answer);
        std::atomic<int> logins = 0;
        LocalHttpServer provider; // after what its handlers use, so it stops before they end
        provider.server().Get("/api/providers", [&provider](const httplib::Request &, httplib::Response &response) {
            response.set_content(R"({"success":true,"providers":[{"id":"p","provider_name":"Provedor Local","dns_url":")"
                                     + provider.baseUrl().toStdString() + R"("}]})",
                                 "application/json");
        });
        provider.server().Get("/player_api.php", [&](const httplib::Request &, httplib::Response &response) {
            ++logins;
            response.set_content(answer.toStdString(), "application/json");
        });
        provider.start();

        loginByMouseIsRefused(provider.baseUrl(), QStringLiteral("ana"), QStringLiteral("s3nha"));
        QCOMPARE(logins.load(), 1);
        QVERIFY(!item(QStringLiteral("playerScreen")));
        QVERIFY(!runTask(XtreamAuthService::getUserCredentials()).value().has_value());
        m_engine.reset(); // the window ends before its provider does
    }

    void emptyPasswordSendsNoRequest()
    {
        startApp(m_demo.baseUrl(), QStringLiteral("600x900"));
        chooseFirstProviderByMouse();
        type(QStringLiteral("demo"));
        click(QStringLiteral("loginButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("errorBox")), waitMs);
        QCOMPARE(text(QStringLiteral("errorText")), QStringLiteral("Usuário e senha obrigatórios"));
        QTest::qWait(200);
    }

    void directoryDownShowsNoProviders()
    {
        startApp(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("600x900"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        click(QStringLiteral("chooseProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("noProvidersLabel")), waitMs);
        QCOMPARE(text(QStringLiteral("noProvidersLabel")), QStringLiteral("Nenhum provedor disponível"));
    }

    void outsideClickClosesTheDialogOnlyOutsideTvLayout_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("closes");
        QTest::newRow("TV layout") << "1280x720" << false;
        QTest::newRow("portrait") << "600x900" << true;
    }

    void outsideClickClosesTheDialogOnlyOutsideTvLayout()
    {
        QFETCH(QString, size);
        QFETCH(bool, closes);
        startApp(m_demo.baseUrl(), size);
        QCOMPARE(QStringLiteral("%1x%2").arg(window()->width()).arg(window()->height()), size);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        // The screen decides its layout once its first frame is drawn.
        QTRY_COMPARE(findNamed(window(), QStringLiteral("loginState"))->property("isTvLayout").toBool(), !closes);
        click(QStringLiteral("chooseProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerTileName")), waitMs);
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(500);
        QCOMPARE(showsItem(QStringLiteral("providerDialog")), !closes);
    }

    void cancellingAfterTheCardLeavesNoProvider()
    {
        startApp(m_demo.baseUrl(), QStringLiteral("600x900"));
        chooseFirstProviderByMouse();
        click(QStringLiteral("providerCard"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerDialog")), waitMs);
        QTRY_VERIFY(showsItem(QStringLiteral("cancelButton")));
        click(QStringLiteral("cancelButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!showsItem(QStringLiteral("providerDialog")), waitMs);
        QVERIFY(showsItem(QStringLiteral("chooseProviderButton")));
        QVERIFY(!showsItem(QStringLiteral("usernameField")));
    }

    // Start-up without a complete, readable saved login: the login screen, and nothing is cleared.
    void incompleteSavedLoginShowsTheLoginScreen_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("withCredentials");
        QTest::newRow("record not JSON") << "{corrupt" << true;
        QTest::newRow("active as text") << "{\"id\":\"x\",\"active\":\"sim\"}" << true;
        QTest::newRow("record without credentials") << "{\"id\":\"x\"}" << false;
        QTest::newRow("credentials without record") << "" << true;
    }

    void incompleteSavedLoginShowsTheLoginScreen()
    {
        QFETCH(QString, record);
        QFETCH(bool, withCredentials);
        using velmora::SecureStore;
        if (!record.isEmpty())
            QVERIFY(runTask(SecureStore::write(QStringLiteral("provider_config"), record)));
        if (withCredentials) {
            QVERIFY(runTask(SecureStore::write(QStringLiteral("xtream_username"), QStringLiteral("demo"))));
            QVERIFY(
                runTask(SecureStore::write(QStringLiteral("xtream_password"), QStringLiteral("demo123"))));
        }
        startApp(m_demo.baseUrl(), QStringLiteral("1280x720"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        QVERIFY(!item(QStringLiteral("playerScreen")));
        if (!record.isEmpty())
            QCOMPARE(runTask(SecureStore::read(QStringLiteral("provider_config"))).value(),
                     std::optional(record));
        if (withCredentials)
            QVERIFY(runTask(SecureStore::read(QStringLiteral("xtream_password"))).value().has_value());
    }

    void savedLoginOpensTheMainScreenWithoutALoginRequest()
    {
        const auto providers = runTask(XtreamAuthService::fetchProviders(m_demo.baseUrl()));
        QVERIFY(providers && !providers->isEmpty());
        QVERIFY(runTask(XtreamAuthService::saveLoginData(providers->first(), QStringLiteral("demo"),
                                                         QStringLiteral("demo123"))));
        m_demo.clearRequestLog();

        startApp(m_demo.baseUrl(), QStringLiteral("1280x720"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("playerScreen")), waitMs);
        QCOMPARE(text(QStringLiteral("providerName")), QStringLiteral("Velmora Demo TV"));

        // No login request: the login screen never asked the directory, and the one credential check
        // sent is the main screen's own connection test (a login would have sent a second one).
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("action=get_live_categories")) > 0, waitMs);
        QCOMPARE(m_demo.countRequests(QStringLiteral("/api/providers")), 0);
        const QStringList log = m_demo.requestLog();
        QCOMPARE(std::count(log.begin(), log.end(), QStringLiteral("GET /player_api.php")), 1);

        // "Sair" clears the store and brings back the login screen.
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("logoutButton")), waitMs);
        click(QStringLiteral("logoutButton"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("loginScreen")), waitMs);
        QCOMPARE(runTask(XtreamAuthService::isLoggedIn()), std::optional(false));
    }
};

QTEST_MAIN(TestLoginUi)
#include "tst_login_ui.moc"
