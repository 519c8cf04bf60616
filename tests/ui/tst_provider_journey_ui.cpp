// Two providers of one's own through the real window and keyring, against the demo provider: an
// Xtream account and an M3U playlist by address, added by hand (their ids are "own-<uuid>", so the
// same server makes two providers). Each keeps its own catalogue and favourite while the badge menu
// switches between them, by the mouse and by the TV keys, without a password typed again; the
// keyring holds one secret each and the preferences file neither password nor their addresses; a restart
// opens the last one; removing one takes its secret and lists and leaves the other whole, and the
// next start opens the one left.
#include "core/settings.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/player_screen_state.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screen_test_env.h"
#include "window_steps.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
const QString xtreamName = QStringLiteral("Minha Xtream");
const QString playlistName = QStringLiteral("Minha Lista");

} // namespace

class TestProviderJourneyUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};
    WindowSteps m_steps{m_app};

    bool openAddDialog()
    {
        return m_steps.click(QStringLiteral("addProviderButton")) &&
               QTest::qWaitFor(
                   [this] {
                       const QObject *dialog = m_app.named(QStringLiteral("ownProviderDialog"));
                       return dialog && dialog->property("opened").toBool();
                   },
                   waitMs);
    }
    // The saved provider's storage key, once its main screen is there.
    QString addXtream()
    {
        if (!openAddDialog() || !m_steps.fill(QStringLiteral("ownAddressField"), m_demo.baseUrl()) ||
            !m_steps.fill(QStringLiteral("ownUsernameField"), QString::fromLatin1(DemoProvider::username)) ||
            !m_steps.fill(QStringLiteral("ownPasswordField"), QString::fromLatin1(DemoProvider::password)))
            return {};
        return finishAdding(xtreamName);
    }
    QString addPlaylist()
    {
        if (!openAddDialog() || !m_steps.click(QStringLiteral("m3uAddressKind")) ||
            !m_steps.fill(QStringLiteral("ownAddressField"),
                          m_demo.baseUrl() + QStringLiteral("/playlist.m3u")))
            return {};
        return finishAdding(playlistName);
    }
    QString finishAdding(const QString &name)
    {
        if (!m_steps.fill(QStringLiteral("ownNameField"), name) ||
            !m_steps.click(QStringLiteral("ownAddButton")) || !m_steps.waitForMainScreenOf(name))
            return {};
        return SavedProviders::current();
    }
    // The first card of the list, then the action bar's heart.
    bool markFirstFavourite()
    {
        const int before = m_steps.liveFavouriteCount();
        return QTest::qWaitFor([this] { return m_screen.listEntry(0) != nullptr; }, waitMs) &&
               m_steps.click(m_screen.listEntry(0)) && m_steps.click(QStringLiteral("actionBarFavorite")) &&
               QTest::qWaitFor([&] { return m_steps.liveFavouriteCount() == before + 1; }, waitMs);
    }
    bool shows(const QString &name) const { return m_steps.shows(name); }
    static bool hasSecret(const QString &key)
    {
        const std::optional<QString> secret =
            runTask(SecureStore::read(QStringLiteral("provider/") + key)).value();
        return secret && !secret->isEmpty();
    }
    static int storedFavourites(const QString &key)
    {
        return int(
            Preferences(key).getStringList(QStringLiteral("favorites_live")).value_or(QStringList()).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
    }

    void cleanup()
    {
        if (m_screen.state())
            m_screen.stopWhatPlays();
        m_app.close();
    }

    void twoProvidersOfOnesOwn()
    {
        QVERIFY(m_app.launch(m_demo.baseUrl()));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("loginScreen")), waitMs);
        const QString xtreamKey = addXtream();
        QVERIFY(!xtreamKey.isEmpty());
        const int xtreamCount = m_app.state()->catalogue().contentCount();
        QVERIFY(markFirstFavourite());

        const QString playlistKey = addPlaylist();
        QVERIFY(!playlistKey.isEmpty());
        QVERIFY(playlistKey != xtreamKey);
        const int playlistCount = m_app.state()->catalogue().contentCount();
        QCOMPARE(m_steps.liveFavouriteCount(), 0);
        QVERIFY(markFirstFavourite());

        // Back to the Xtream account with the mouse, then to the playlist by the TV keys.
        QVERIFY(m_steps.pickInBadgeMenu(QStringLiteral("switchTo_") + xtreamKey));
        QVERIFY(m_steps.waitForMainScreenOf(xtreamName));
        QCOMPARE(m_app.state()->catalogue().contentCount(), xtreamCount);
        QCOMPARE(m_steps.liveFavouriteCount(), 1);
        m_steps.remote(Qt::Key_P);
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("providerSwitchMenu")), waitMs);
        QTest::qWait(300); // the menu's opening transition
        QVERIFY(m_app.screenshot(QStringLiteral("provider-journey-badge-menu")));
        m_steps.remote(Qt::Key_Down);
        m_steps.remote(Qt::Key_Return);
        QVERIFY(m_steps.waitForMainScreenOf(playlistName));
        QCOMPARE(m_app.state()->catalogue().contentCount(), playlistCount);
        QCOMPARE(m_steps.liveFavouriteCount(), 1);

        // One secret each, written through the keyring; the preferences file holds neither.
        QCOMPARE(Settings().secretKeys().size(), 2);
        for (const QString &key : {xtreamKey, playlistKey}) {
            QVERIFY(Settings().secretKeys().contains(QStringLiteral("provider/") + key));
            QVERIFY(hasSecret(key));
        }
        Settings().sync();
        QFile preferences(QSettings().fileName());
        QVERIFY(preferences.open(QIODevice::ReadOnly));
        const QByteArray stored = preferences.readAll();
        QVERIFY(!stored.contains(DemoProvider::password));
        // The favourites keep their pictures' addresses, on the same server: the addresses looked for
        // are the provider's own, as a whole value.
        const QByteArray server = m_demo.baseUrl().toUtf8();
        QVERIFY(!stored.contains(server + "/playlist.m3u"));
        QVERIFY(!stored.contains("=" + server + "\n"));
        QVERIFY(!stored.contains("\"" + server + "\""));

        // With both kept, a restart opens the last one.
        m_screen.stopWhatPlays();
        m_app.close();
        QVERIFY(m_app.launch(m_demo.baseUrl()));
        QVERIFY(m_steps.waitForMainScreenOf(playlistName));
        QCOMPARE(m_steps.liveFavouriteCount(), 1);

        // The Xtream account is removed on the login screen, the playlist staying the current one.
        QVERIFY(m_steps.pickInBadgeMenu(QStringLiteral("switchMenuDirectory")));
        const QString removeButton = QStringLiteral("removeProvider_") + xtreamKey;
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("loginScreen")) && m_steps.shownItem(removeButton),
                                 waitMs);
        QTest::qWait(300); // the screen's first layout
        QVERIFY(m_steps.click(removeButton));
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(m_app.window(), QStringLiteral("removeProviderDialog")), waitMs);
        QTest::qWait(300); // the dialog's opening transition
        QVERIFY(m_steps.click(QStringLiteral("confirmRemoveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_steps.item(removeButton), waitMs);
        QVERIFY(!hasSecret(xtreamKey));
        QVERIFY(!Settings().secretKeys().contains(QStringLiteral("provider/") + xtreamKey));
        QCOMPARE(storedFavourites(xtreamKey), 0);
        QVERIFY(!SavedProviders::keys().contains(xtreamKey));
        QVERIFY(hasSecret(playlistKey));
        QCOMPARE(storedFavourites(playlistKey), 1);

        // A restart opens the one left, with its favourite.
        m_app.close();
        QVERIFY(m_app.launch(m_demo.baseUrl()));
        QVERIFY(m_steps.waitForMainScreenOf(playlistName));
        QCOMPARE(m_steps.liveFavouriteCount(), 1);
        QCOMPARE(SavedProviders::keys(), QStringList{playlistKey});
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    nameApplication();
    TestProviderJourneyUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_provider_journey_ui.moc"
