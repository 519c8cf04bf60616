/*
 * Each test launches the window on its login screen, opens the dialog there and works it with
 * synthesized clicks and keys. The outcome is then checked in what the window shows, in the login
 * read back from the store and, for addresses refused on their form, in the demo provider's
 * request log. The stored login outlives a window, so it is cleared before every test and the
 * window is closed after it. The demo provider, started once, and the temporary folder serve the
 * whole run. Objects are looked up by name at each use, because most checks poll while screens
 * come and go.
 */
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/player_screen_state.h"
#include "services/secure_store.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using velmora::SecureStore;
using velmora::XtreamAuthService;

namespace {

// Upper bound for the slow steps; a wait ends as soon as its condition holds, so the size costs
// time only on failure. The plain QTRY macros keep Qt's shorter default.
constexpr int waitMs = 20000;

} // namespace

// "Adicionar provedor" through the real window, against the demo provider and the real keyring:
// a provider added by hand opens the main screen on its catalogue; a refused one shows why and
// leaves the login store as it was.
class TestOwnProviderUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    // Declared after m_demo, so it is destroyed before the provider it talks to.
    MainScreenApp m_app;
    QTemporaryDir m_files;

    // Null when nothing has the name and also when the object is not an item. The dialogs are
    // therefore read through m_app.named() and their properties instead.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(m_app.named(name)); }
    // An object that does not exist counts as not shown, so this can be polled before a screen is
    // built; equally, a negated check passes for a name that matches nothing.
    bool shows(const QString &name) const
    {
        QObject *found = m_app.named(name);
        return found && found->property("visible").toBool();
    }
    // The named object must exist, since the lookup is dereferenced directly; the tests call this
    // only once the dialog is open.
    QString text(const QString &name) const { return m_app.named(name)->property("text").toString(); }

    void click(const QString &name)
    {
        // On a missing item the macro records the failure and returns from this helper only; the
        // calling test goes on to its next line.
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, centreOf(target));
    }

    // Into the named field, by a click, as the user types it.
    void fill(const QString &name, const QString &value)
    {
        click(name);
        // Keys go to whichever item has the focus, so typing before the click has taken effect
        // would lose the first characters to another item.
        QTRY_VERIFY(item(name)->hasActiveFocus());
        // One key click per character, through Latin-1: a character outside it would become 0, so
        // values must stay within that range.
        for (const QChar c : value)
            QTest::keyClick(m_app.window(), c.toLatin1());
    }

    void openDialogFromTheLoginScreen()
    {
        QVERIFY(m_app.launch(m_demo.baseUrl(), QStringLiteral("1280x800")));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("addProviderButton")), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("own-provider-login")));
        click(QStringLiteral("addProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.named(QStringLiteral("ownProviderDialog"))->property("opened").toBool(), waitMs);
        // An open dialog is not enough: the focus has to settle on the first kind before a test
        // starts moving it by clicks and keys.
        QTRY_VERIFY(item(QStringLiteral("xtreamKind"))->hasActiveFocus());
    }

    // Works only while the Xtream kind is chosen, as the username field is hidden for a playlist.
    void fillXtream(const QString &address, const QString &password)
    {
        fill(QStringLiteral("ownAddressField"), address);
        fill(QStringLiteral("ownUsernameField"), QString::fromLatin1(DemoProvider::username));
        fill(QStringLiteral("ownPasswordField"), password);
    }

    // The entry of the file dialog's list that shows this file name, once it is drawn.
    QQuickItem *fileEntry(const QString &fileName) const
    {
        // Matched by visible text over the whole window, as the entries belong to Qt's dialog.
        // Null until one is shown, which lets the caller poll it.
        return qobject_cast<QQuickItem *>(findFirst(m_app.window(), [&fileName](QObject *object) {
            auto *item = qobject_cast<QQuickItem *>(object);
            return item && item->isVisible() && object->property("text").toString() == fileName;
        }));
    }

    bool waitForCatalogue() const
    {
        // The state is fetched anew at each poll because it is null until the main screen exists.
        // A catalogue that finishes loading empty never satisfies this and ends in false.
        return QTest::qWaitFor([this] {
            const velmora::PlayerScreenState *state = m_app.state();
            return state && !state->isLoading() && !state->catalogue().isLoadingContent()
                && state->catalogue().contentCount() > 0;
        }, waitMs);
    }

    // Reads the store again at each call, so it can be polled for a change; empty when no provider
    // is saved.
    static std::optional<velmora::ProviderConfig> savedProvider()
    {
        return runTask(XtreamAuthService::loadProviderConfig()).value();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_files.isValid());
        QVERIFY(m_demo.start());
    }

    void init()
    {
        // The login screen appears only with nobody logged in, and the refusal checks for absent
        // entries mean something only if none were left by an earlier test.
        QVERIFY(runTask(XtreamAuthService::logout()));
        m_demo.clearRequestLog();
    }
    void cleanup() { m_app.close(); }

    // The login screen's button to an Xtream account of one's own, then the header's action to an
    // M3U playlist by address: each opens the main screen on its own catalogue.
    void xtreamThenPlaylistByHand()
    {
        openDialogFromTheLoginScreen();
        fillXtream(m_demo.baseUrl(), QString::fromLatin1(DemoProvider::password));
        fill(QStringLiteral("ownNameField"), QStringLiteral("Minha TV"));
        click(QStringLiteral("colorSwatch4CAF50"));
        QVERIFY(m_app.screenshot(QStringLiteral("own-provider-xtream")));
        QTest::keyClick(m_app.window(), Qt::Key_Tab);
        click(QStringLiteral("ownAddButton"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.state(), waitMs);
        QVERIFY(waitForCatalogue());
        const auto xtream = savedProvider();
        QVERIFY(xtream);
        QVERIFY(xtream->id().startsWith(QStringLiteral("own-")));
        QCOMPARE(xtream->name(), QStringLiteral("Minha TV"));
        QCOMPARE(xtream->primaryColor(), QStringLiteral("#4CAF50"));
        QCOMPARE(xtream->authType(), QStringLiteral("xtream"));
        QCOMPARE(m_app.state()->primaryColor(), QColor(QStringLiteral("#4CAF50")));

        click(QStringLiteral("addProviderButton"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.named(QStringLiteral("ownProviderDialog"))->property("opened").toBool(), waitMs);
        // Right after the kind choice, by keys: Tab to the second kind, Space chooses it.
        QTest::keyClick(m_app.window(), Qt::Key_Tab);
        QTest::keyClick(m_app.window(), Qt::Key_Space);
        QTRY_VERIFY(!shows(QStringLiteral("ownUsernameField")));
        fill(QStringLiteral("ownAddressField"), m_demo.baseUrl() + QStringLiteral("/playlist.m3u"));
        QVERIFY(m_app.screenshot(QStringLiteral("own-provider-m3u")));
        QTest::keyClick(m_app.window(), Qt::Key_Return);  // on to the next field, not a submit
        QVERIFY(!item(QStringLiteral("ownAddressField"))->hasActiveFocus());
        click(QStringLiteral("ownAddButton"));
        // The main screen is already there from the first account, so waiting for a state would
        // succeed at once; a changed id is what shows the playlist was saved. The first operand
        // guards the dereference while nothing is stored.
        QTRY_VERIFY_WITH_TIMEOUT(savedProvider() && savedProvider()->id() != xtream->id(), waitMs);
        QVERIFY(waitForCatalogue());
        const auto playlist = savedProvider();
        QCOMPARE(playlist->authType(), QStringLiteral("m3u"));
        // No name was typed this time, so it is taken from the address: the host, without port or
        // path.
        QCOMPARE(playlist->name(), QStringLiteral("127.0.0.1"));
        QCOMPARE(m_app.state()->provider().id(), playlist->id());
        // The first account's password must not survive the switch to a playlist.
        QCOMPARE(runTask(XtreamAuthService::getUserCredentials()).value()->value(QStringLiteral("password")), QString());
    }

    void refusedProviderKeepsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unreachable server") << "http://127.0.0.1:1" << DemoProvider::password
                                            << "Credenciais inválidas ou servidor offline";
        // BASE is replaced in the test by the running demo's address, so the server answers and
        // only the password is wrong.
        QTest::newRow("wrong password") << "BASE" << "errada" << "Credenciais inválidas ou servidor offline";
        QTest::newRow("other scheme")
            << "ftp://127.0.0.1" << DemoProvider::password
            << "Endereço do servidor recusado: esquema \"ftp\" não permitido (somente http ou https)";
        QTest::newRow("user info")
            << "http://demo@127.0.0.1" << DemoProvider::password
            << "Endereço do servidor recusado: usuário ou senha antes do servidor (\"@\")";
    }

    void refusedProviderKeepsNothing()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        openDialogFromTheLoginScreen();
        fillXtream(address == u"BASE" ? m_demo.baseUrl() : address, password);
        click(QStringLiteral("ownAddButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("ownErrorBox")), waitMs);
        QCOMPARE(text(QStringLiteral("ownErrorText")), expected);
        QVERIFY(shows(QStringLiteral("ownProviderDialog")));
        QVERIFY(item(QStringLiteral("ownAddButton"))->isEnabled());
        // Read entry by entry from the store itself, so a login saved only in part would show too.
        QVERIFY(!runTask(SecureStore::read(QStringLiteral("provider_config"))).value());
        QVERIFY(!runTask(SecureStore::read(QStringLiteral("xtream_password"))).value());
        // Messages that start this way refuse the address on its form, which must happen before
        // any request is sent.
        if (expected.startsWith(u"Endereço"))
            QCOMPARE(m_demo.countRequests(QStringLiteral("player_api.php")), 0);

        // Escape closes it on the login screen, which still has nobody logged in.
        QTest::keyClick(m_app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!shows(QStringLiteral("ownProviderDialog")));
        QVERIFY(shows(QStringLiteral("chooseProviderButton")));
    }

    // The file is chosen in Qt's own file dialog (the one it shows in the window when the desktop has
    // none), by a double click on the file in the folder it is opened on.
    void playlistFileChosenOnDisk()
    {
        const QString path = m_files.filePath(QStringLiteral("Minha lista.m3u"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#EXTM3U\n#EXTINF:-1 group-title=\"Locais\",Canal do Arquivo\n" + m_demo.baseUrl().toUtf8()
                   + "/live/demo/demo123/1.ts\n");
        // Closed before the dialog is used, so the whole playlist is on disk when the program
        // reads it.
        file.close();

        openDialogFromTheLoginScreen();
        click(QStringLiteral("m3uFileKind"));
        QTRY_VERIFY(shows(QStringLiteral("chooseFileButton")));
        QVERIFY(!shows(QStringLiteral("ownAddressField")));
        // Adding with no file chosen must give a message and leave the dialog open for the steps
        // below.
        click(QStringLiteral("ownAddButton"));
        QTRY_COMPARE(text(QStringLiteral("ownErrorText")), QStringLiteral("Escolha o arquivo da playlist"));

        QObject *fileDialog = m_app.named(QStringLiteral("playlistFileDialog"));
        QVERIFY(fileDialog);
        QVERIFY(fileDialog->setProperty("currentFolder", QUrl::fromLocalFile(m_files.path())));
        click(QStringLiteral("chooseFileButton"));
        QTRY_VERIFY_WITH_TIMEOUT(fileDialog->property("visible").toBool(), waitMs);
        QQuickItem *entry = nullptr;
        // The assignment inside the condition keeps the item found by the last poll for the double
        // click.
        QTRY_VERIFY_WITH_TIMEOUT((entry = fileEntry(QStringLiteral("Minha lista.m3u"))), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("own-provider-file-dialog")));
        QTest::mouseDClick(m_app.window(), Qt::LeftButton, {}, centreOf(entry));
        QTRY_COMPARE(text(QStringLiteral("chosenFileLabel")), path);

        click(QStringLiteral("ownAddButton"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.state(), waitMs);
        QVERIFY(waitForCatalogue());
        const auto saved = savedProvider();
        QCOMPARE(saved->authType(), QStringLiteral("m3u_file"));
        QCOMPARE(saved->dnsUrl(), QString());
        // The file name without its extension: "Minha lista.m3u" gives "Minha lista".
        QCOMPARE(saved->name(), QStringLiteral("Minha lista"));
        QCOMPARE(m_app.state()->catalogue().contentCount(), 1);
    }
};

QTEST_MAIN(TestOwnProviderUi)
#include "tst_own_provider_ui.moc"
