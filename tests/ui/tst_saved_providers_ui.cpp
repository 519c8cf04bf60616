#include "app/app_config.h"
#include "app/engine_setup.h"
#include "screens/player/player_screen_state.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "qml_item_finder.h"
#include "screen_test_env.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using velmora::XtreamAuthService;

namespace {

constexpr int waitMs = 15000;
const QString xtreamName = QStringLiteral("Velmora Demo TV");
const QString playlistName = QStringLiteral("Velmora Lista M3U");

} // namespace

// The real window against the demo provider's directory (its Xtream provider and its M3U
// playlist, two providers with their own catalogues), with the real keyring of test.sh.
class TestSavedProvidersUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QMap<QString, QString> m_keys;  // storage key by provider name

    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)); }
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(findNamed(window(), name)); }
    // Items and popups alike (a Popup is no QQuickItem but has "visible"); the portrait app bar
    // holds a switcher of its own, hidden in a landscape window, so the shown one is looked for.
    bool showsItem(const QString &name) const
    {
        return findFirst(window(), [&name](QObject *object) {
            auto *item = qobject_cast<QQuickItem *>(object);
            return object->objectName() == name && (item ? item->isVisible() : object->property("visible").toBool());
        });
    }
    QQuickItem *shownItem(const QString &name) const { return findShownNamed(window(), name); }
    velmora::PlayerScreenState *screenState() const
    {
        return qobject_cast<velmora::PlayerScreenState *>(findNamed(window(), QStringLiteral("playerScreenState")));
    }

    void startApp()
    {
        m_engine.reset();
        const QString error = velmora::AppConfig::instance().parse(
            {QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), m_demo.baseUrl(),
             QStringLiteral("--window-size"), QStringLiteral("900x700")},
            {});
        QVERIFY(error.isEmpty());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        velmora::prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void click(const QString &name) { click(item(name)); }

    // The tile of the directory's provider with this name.
    QQuickItem *directoryTile(const QString &name) const
    {
        return qobject_cast<QQuickItem *>(findFirst(window(), [&name](QObject *object) {
            auto *found = qobject_cast<QQuickItem *>(object);
            return found && found->objectName() == QStringLiteral("providerTileName") && found->isVisible() &&
                   found->property("text").toString() == name;
        }));
    }

    void loginFromTheDirectory(const QString &name)
    {
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("chooseProviderButton")), waitMs);
        click(QStringLiteral("chooseProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(directoryTile(name), waitMs);
        click(directoryTile(name));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("usernameField"))->hasActiveFocus(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!showsItem(QStringLiteral("providerDialog")), waitMs);
        type(QString::fromLatin1(DemoProvider::username));
        QTest::keyClick(window(), Qt::Key_Tab);
        type(QString::fromLatin1(DemoProvider::password));
        click(QStringLiteral("loginButton"));
        waitForMainScreenOf(name);
        m_keys.insert(name, velmora::SavedProviders::current());
    }

    void waitForMainScreenOf(const QString &name)
    {
        // The screen of the provider shown before may still be there, on its way out.
        const auto shown = [&] {
            velmora::PlayerScreenState *state = screenState();
            return state && showsItem(QStringLiteral("playerScreen")) && state->provider().name() == name &&
                   !state->isLoading() && state->catalogue().contentCount() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), waitMs);
    }

    void openBadgeMenuAndPick(const QString &itemName)
    {
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerBadge")), waitMs);
        click(QStringLiteral("providerBadge"));
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("providerSwitchMenu")), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(itemName), waitMs);
        QTest::qWait(300);  // the menu's opening transition
        maybeShoot("badge-menu");
        click(shownItem(itemName));
    }

    // Screenshots for a person to look at, when VELMORA_SHOTS names a folder.
    void maybeShoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
        if (!folder.isEmpty())
            window()->grabWindow().save(folder + u'/' + name + QStringLiteral(".png"));
    }

    int favouriteCount() const
    {
        return int(screenState()->personalLists().favoritesByType().value(velmora::ContentType::Live).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(m_demo.start());
    }

    void switchRemoveAndRestart()
    {
        startApp();
        loginFromTheDirectory(xtreamName);
        const int xtreamCount = screenState()->catalogue().contentCount();
        // The first provider's favourite, as the screen keeps it.
        velmora::Preferences(m_keys.value(xtreamName))
            .setStringList(QStringLiteral("favorites_live"), {QStringLiteral("{\"contentId\":\"1\",\"contentName\":\"Canal\"}")});

        openBadgeMenuAndPick(QStringLiteral("switchMenuDirectory"));
        loginFromTheDirectory(playlistName);
        QCOMPARE(favouriteCount(), 0);
        QVERIFY(m_keys.value(playlistName) != m_keys.value(xtreamName));
        const int playlistCount = screenState()->catalogue().contentCount();

        // Back to the first provider through the badge, no password typed.
        openBadgeMenuAndPick(QStringLiteral("switchTo_") + m_keys.value(xtreamName));
        waitForMainScreenOf(xtreamName);
        QCOMPARE(favouriteCount(), 1);
        QCOMPARE(screenState()->catalogue().contentCount(), xtreamCount);
        openBadgeMenuAndPick(QStringLiteral("switchTo_") + m_keys.value(playlistName));
        waitForMainScreenOf(playlistName);
        QCOMPARE(screenState()->catalogue().contentCount(), playlistCount);
        QCOMPARE(favouriteCount(), 0);

        // The login screen lists both; the first one is removed there after the confirmation.
        openBadgeMenuAndPick(QStringLiteral("switchMenuDirectory"));
        const QString removeName = QStringLiteral("removeProvider_") + m_keys.value(xtreamName);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("savedProviderList")) && showsItem(removeName), waitMs);
        QTest::qWait(200);
        maybeShoot("login-saved-list");
        click(removeName);
        QTRY_VERIFY_WITH_TIMEOUT(showsItem(QStringLiteral("confirmRemoveButton")), waitMs);
        QTest::qWait(300);
        maybeShoot("remove-confirmation");
        click(QStringLiteral("confirmRemoveButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!item(removeName), waitMs);
        QCOMPARE(runTask(velmora::SecureStore::read(QStringLiteral("provider/") + m_keys.value(xtreamName))).value(),
                 std::optional<QString>());
        QVERIFY(!velmora::Preferences(m_keys.value(xtreamName)).getStringList(QStringLiteral("favorites_live")));
        QVERIFY(runTask(XtreamAuthService::savedLogin(m_keys.value(playlistName))).value().isLoggedIn());

        // The one left opens from its row, logged in, without a password.
        // Once the confirmation is gone: while it closes, its overlay takes the clicks.
        QTRY_VERIFY_WITH_TIMEOUT(!showsItem(QStringLiteral("confirmRemoveButton")), waitMs);
        click(QStringLiteral("savedProvider_") + m_keys.value(playlistName));
        waitForMainScreenOf(playlistName);

        // A restart opens the one that is left.
        startApp();
        waitForMainScreenOf(playlistName);
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    nameApplication();
    TestSavedProvidersUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saved_providers_ui.moc"
