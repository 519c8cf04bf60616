// The settings page's section of the current provider through the real window and keyring, against
// the demo provider: a new name and colour reach the header, the saved list and the record in the
// keyring; refused options keep nothing; a playlist file is copied again or says why not; "Remover
// provedor" leads to the login screen with the provider's secret gone. The settings live in a folder
// of this test's own.
#include "core/settings.h"
#include "screens/player/catalogue/catalogue.h"
#include "screens/player/player_screen_state.h"
#include "services/local_playlist.h"
#include "services/provider_options.h"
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
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestProviderSettingsUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};
    WindowSteps m_steps{m_app};
    QTemporaryDir m_files;

    [[nodiscard]] QObject *section() const { return m_app.named(QStringLiteral("providerSection")); }
    [[nodiscard]] bool pageOpened() const
    {
        const QObject *found = m_app.named(QStringLiteral("settingsPage"));
        return found && found->property("opened").toBool();
    }
    [[nodiscard]] QString message() const { return section()->property("message").toString(); }

    bool openPage(const QString &button = QStringLiteral("settingsButton"))
    {
        return m_steps.click(button) && QTest::qWaitFor([this] { return pageOpened(); }, waitMs);
    }
    // As a keyboard user does: the page scrolls the focused control into view.
    bool press(const QString &name)
    {
        QQuickItem *target = m_steps.item(name);
        if (!target)
            return false;
        target->forceActiveFocus();
        QTest::keyClick(m_app.window(), Qt::Key_Return);
        return true;
    }
    bool retype(const QString &name, const QString &text)
    {
        QQuickItem *field = m_steps.item(name);
        if (!field)
            return false;
        field->forceActiveFocus();
        QTest::keyClick(m_app.window(), Qt::Key_A, Qt::ControlModifier);
        m_steps.type(text);
        return true;
    }
    bool waitForCatalogue(int count) const
    {
        return QTest::qWaitFor(
            [&] {
                const PlayerScreenState *state = m_app.state();
                return state && !state->isLoading() && !state->catalogue().isLoadingContent() &&
                       state->catalogue().contentCount() == count;
            },
            waitMs);
    }

    [[nodiscard]] ProviderConfig fileProvider() const
    {
        return ProviderConfig(QStringLiteral("own-file-test"), QStringLiteral("Lista do Arquivo"), QString(),
                              QStringLiteral("m3u_file"), std::nullopt, QStringLiteral("#2196F3"),
                              QStringLiteral("#FFA500"), true);
    }
    [[nodiscard]] QByteArray playlistOf(int channels) const
    {
        QByteArray text = "#EXTM3U\n";
        for (int channel = 1; channel <= channels; ++channel)
            text += "#EXTINF:-1 group-title=\"Locais\",Canal " + QByteArray::number(channel) + "\n" +
                    m_demo.baseUrl().toUtf8() + "/live/demo/demo123/" + QByteArray::number(channel) + ".ts\n";
        return text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_files.isValid());
        QVERIFY(m_demo.start());
    }

    void cleanup()
    {
        if (m_screen.state())
            m_screen.stopWhatPlays();
        m_app.close();
        for (const QString &key : SavedProviders::keys())
            QVERIFY(runTask(XtreamAuthService::removeProvider(key)));
        QSettings().clear();
    }

    // Looked at in both layouts: the TV one on a wide window, the desktop one with TV mode off.
    void newNameAndColourReachTheHeaderAndTheKeyring_data()
    {
        QTest::addColumn<bool>("tvMode");
        QTest::newRow("tv") << true;
        QTest::newRow("desktop") << false;
    }
    void newNameAndColourReachTheHeaderAndTheKeyring()
    {
        QFETCH(bool, tvMode);
        Settings().setTvMode(tvMode ? Settings::TvMode::Automatic : Settings::TvMode::Never);
        const ProviderConfig demo = MainScreenApp::xtreamProvider(m_demo);
        QVERIFY(m_app.start(m_demo));
        QVERIFY(openPage());
        QVERIFY(m_steps.shows(QStringLiteral("providerSettings")));
        QVERIFY(m_steps.shows(QStringLiteral("accountSection")));
        QVERIFY(!m_steps.shows(QStringLiteral("providerRefreshButton")));
        QCOMPARE(m_steps.text(QStringLiteral("providerNameField")), demo.name());

        QVERIFY(retype(QStringLiteral("providerNameField"), QStringLiteral("Minha TV")));
        QVERIFY(press(QStringLiteral("providerColorSwatchF44336")));
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(tvMode ? QStringLiteral("provider-settings-tv")
                                        : QStringLiteral("provider-settings-desktop")));
        QVERIFY(press(QStringLiteral("providerSaveButton")));

        QVERIFY(m_steps.waitForMainScreenOf(QStringLiteral("Minha TV")));
        QTRY_COMPARE(m_steps.shownItem(QStringLiteral("providerName"))->property("text").toString(),
                     QStringLiteral("Minha TV"));
        QCOMPARE(m_app.state()->primaryColor(), QColor(QStringLiteral("#F44336")));
        QCOMPARE(message(), QStringLiteral("Salvo. O provedor foi aberto de novo com estes dados."));
        const StoredLogin login = runTask(XtreamAuthService::savedLogin(demo.storageKey())).value();
        QVERIFY(login.isLoggedIn());
        QCOMPARE(login.provider->name(), QStringLiteral("Minha TV"));
        QCOMPARE(login.provider->primaryColor(), QStringLiteral("#F44336"));
        QCOMPARE(login.provider->dnsUrl(), demo.dnsUrl());
        QCOMPARE(login.credentials->value(QStringLiteral("password")),
                 QString::fromLatin1(DemoProvider::password));
        QCOMPARE(Settings().providerTile(demo.storageKey())->name, QStringLiteral("Minha TV"));
    }

    void refusedOptionsKeepNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("guide of another scheme") << "guideAddresses"
                                                 << "http://127.0.0.1:9/epg.xml ftp://127.0.0.1/epg.xml"
                                                 << "Endereço de guia XMLTV recusado: ";
        QTest::newRow("guide with user info") << "guideAddresses"
                                              << "http://eu:senha@127.0.0.1/epg.xml"
                                              << "Endereço de guia XMLTV recusado: ";
        QTest::newRow("user agent with a line break")
            << "userAgent"
            << "Agente\r\nX-Outro: 1"
            << "O User-Agent não pode ter quebras de linha nem caracteres de controle";
    }
    void refusedOptionsKeepNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString key = MainScreenApp::xtreamProvider(m_demo).storageKey();
        QVERIFY(m_app.start(m_demo));
        QVERIFY(openPage());
        QVERIFY(retype(QStringLiteral("providerNameField"), QStringLiteral("Outro nome")));
        QVERIFY(section()->setProperty(qPrintable(field), value));
        QVERIFY(press(QStringLiteral("providerSaveButton")));
        QTRY_VERIFY2(message().startsWith(expected), qPrintable(message()));
        QVERIFY(section()->property("refused").toBool());
        const ProviderOptions kept = ProviderOptions::storedFor(key);
        QCOMPARE(kept.userAgent, QString());
        QCOMPARE(kept.extraGuides, QList<QUrl>());
        QCOMPARE(runTask(XtreamAuthService::savedLogin(key)).value().provider->name(),
                 MainScreenApp::xtreamProvider(m_demo).name());
    }

    void keptOptionsShowAgain()
    {
        const QString key = MainScreenApp::xtreamProvider(m_demo).storageKey();
        const QString guide = m_demo.baseUrl() + QStringLiteral("/epg.xml");
        QVERIFY(m_app.start(m_demo));
        QVERIFY(openPage());
        QVERIFY(retype(QStringLiteral("providerUserAgentField"), QStringLiteral("MeuAgente/1.0")));
        QVERIFY(retype(QStringLiteral("providerGuidesField"), guide));
        QVERIFY(press(QStringLiteral("providerSaveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QStringLiteral("Salvo")), waitMs);
        const ProviderOptions kept = ProviderOptions::storedFor(key);
        QCOMPARE(kept.userAgent, QStringLiteral("MeuAgente/1.0"));
        QCOMPARE(kept.extraGuides, QList<QUrl>{QUrl(guide)});
        QVERIFY(m_steps.waitForMainScreenOf(MainScreenApp::xtreamProvider(m_demo).name()));

        QTest::keyClick(m_app.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(m_app.window(), QStringLiteral("settingsPage")), waitMs);
        QVERIFY(openPage());
        QCOMPARE(m_steps.text(QStringLiteral("providerUserAgentField")), QStringLiteral("MeuAgente/1.0"));
        QCOMPARE(m_steps.text(QStringLiteral("providerGuidesField")), guide);
    }

    // Copied again from the file it was chosen from; a file gone says so and the copy stays.
    void playlistFileIsCopiedAgain()
    {
        const QString path = m_files.filePath(QStringLiteral("lista.m3u"));
        const ProviderConfig provider = fileProvider();
        QVERIFY(writeFile(path, playlistOf(1)));
        LocalPlaylist::copyFrom(path, provider.storageKey());
        Settings().setProviderPlaylistSource(provider.storageKey(), path);
        QVERIFY(m_app.open(provider));
        QVERIFY(waitForCatalogue(1));
        QVERIFY(openPage());
        QVERIFY(m_steps.shows(QStringLiteral("providerRefreshButton")));
        QVERIFY(!m_steps.shows(QStringLiteral("accountSection")));

        QVERIFY(writeFile(path, playlistOf(2)));
        QVERIFY(press(QStringLiteral("providerRefreshButton")));
        QVERIFY(waitForCatalogue(2));
        QCOMPARE(message(), QStringLiteral("Lista atualizada. O provedor foi aberto de novo com ela."));

        QVERIFY(QFile::remove(path));
        QVERIFY(press(QStringLiteral("providerRefreshButton")));
        QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QStringLiteral("A lista não foi atualizada: ")),
                                 waitMs);
        QVERIFY(section()->property("refused").toBool());
        QCOMPARE(LocalPlaylist::readCopy(provider.storageKey()).count("#EXTINF"), 2);
    }

    void removalLeadsToTheLoginScreen()
    {
        const QString key = MainScreenApp::xtreamProvider(m_demo).storageKey();
        QVERIFY(m_app.start(m_demo));
        QVERIFY(openPage());
        QVERIFY(press(QStringLiteral("removeProviderButton")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(m_app.window(), QStringLiteral("removeProviderDialog")), waitMs);
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("provider-settings-remove")));
        QVERIFY(m_steps.click(QStringLiteral("confirmRemoveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(m_steps.shows(QStringLiteral("loginScreen")), waitMs);
        QVERIFY(!pageOpened());
        QCOMPARE(runTask(SecureStore::read(QStringLiteral("provider/") + key)).value(),
                 std::optional<QString>());
        QVERIFY(!SavedProviders::keys().contains(key));
    }

    // Over the login screen there is no current provider: only the app-wide sections show.
    void loginScreenHasNoProviderSection()
    {
        Settings().setDirectoryUrl(m_demo.baseUrl());
        QVERIFY(m_app.launch(QString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_steps.shows(QStringLiteral("loginScreen")), waitMs);
        QVERIFY(openPage(QStringLiteral("loginSettingsButton")));
        QVERIFY(!m_steps.shows(QStringLiteral("providerSettings")));
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    nameApplication();
    TestProviderSettingsUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_provider_settings_ui.moc"
