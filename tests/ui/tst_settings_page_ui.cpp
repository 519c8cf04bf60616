// The settings page through the real window: opened from the main screen's header and by a TV key,
// its TV mode deciding the layout, its directory address reloading the login screen from another
// demo provider, "Limpar caches" removing the stored files, and "Último canal" playing the channel
// of the run before. The settings live in a folder of this test's own.
#include "app/cache_folders.h"
#include "core/settings.h"
#include "screens/login/login_screen_state.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/tv/tv_navigation.h"
#include "screens/settings/settings_page_state.h"
#include "services/xtream_auth_service.h"

#include "async_test.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screen_test_env.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestSettingsPageUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    [[nodiscard]] QQuickWindow *window() const { return m_app.window(); }
    [[nodiscard]] bool pageOpen() const { return dialogShown(window(), QStringLiteral("settingsPage")); }
    // Open, and its opening animation over.
    [[nodiscard]] bool pageOpened() const
    {
        const QObject *found = m_app.named(QStringLiteral("settingsPage"));
        return found && found->property("opened").toBool();
    }
    [[nodiscard]] SettingsPageState *page() const
    {
        return qobject_cast<SettingsPageState *>(m_app.named(QStringLiteral("settingsPageState")));
    }
    [[nodiscard]] LoginScreenState *login() const
    {
        return qobject_cast<LoginScreenState *>(m_app.named(QStringLiteral("loginState")));
    }

    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((target = findShownNamed(window(), name)), waitMs);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(target));
    }
    // As a remote's keys come: a key code with no text, spaced as the TV navigation wants them.
    void remote(Qt::Key key)
    {
        QTest::qWait(TvNavigation::debounceMs + 10);
        QTest::sendKeyEvent(QTest::Click, window(), key, QString(), Qt::NoModifier);
    }
    void openFromHeader()
    {
        click(QStringLiteral("settingsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page() && pageOpened(), waitMs);
    }
    void closeByEscape()
    {
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!pageOpen(), waitMs);
    }
    // Loads Main.qml as the program starts without a directory of its own (an empty
    // --directory-url names none), on the login screen.
    void launchWithoutDirectoryOption()
    {
        QVERIFY(runTask(XtreamAuthService::logout()));
        QVERIFY(m_app.launch(QString(), QStringLiteral("1280x720")));
        QTRY_VERIFY_WITH_TIMEOUT(login() && !login()->isLoadingProviders, waitMs);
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
        QSettings().clear();
    }

    void opensFromTheHeaderInBothLayouts_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("tv (landscape header)") << "1280x720";
        QTest::newRow("portrait") << "600x900";
    }
    void opensFromTheHeaderInBothLayouts()
    {
        QFETCH(QString, size);
        QVERIFY(m_app.start(m_demo, size));
        openFromHeader();
        QVERIFY(m_app.screenshot(QStringLiteral("settings-page-") + size));
        closeByEscape();
    }

    // In TV mode the remote's Menu key (or C) opens the page; Escape closes it and the remote
    // walks the screen again.
    void opensByKeysInTvMode_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("menu") << int(Qt::Key_Menu);
        QTest::newRow("c") << int(Qt::Key_C);
    }
    void opensByKeysInTvMode()
    {
        QFETCH(int, key);
        QVERIFY(m_app.start(m_demo));
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.state()->tvFocus().isTvMode(), waitMs);
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
        remote(Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(pageOpen(), waitMs);
        // The keys stay inside the page: Down walks its controls, not the screen's lists.
        const int area = m_screen.state()->tvFocus().area();
        remote(Qt::Key_Down);
        QCOMPARE(m_screen.state()->tvFocus().area(), area);
        QVERIFY(pageOpen());
        closeByEscape();
        remote(Qt::Key_Down);
        QTRY_VERIFY(m_screen.state()->tvFocus().area() != area);
    }

    // The main screen takes its layout from the setting at its start; the login screen at once.
    void tvModeDecidesTheLayout_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("tv");
        QTest::newRow("never on a wide window") << "tvModeChoiceOption2" << "1280x720" << false;
        QTest::newRow("always on a narrow window") << "tvModeChoiceOption1" << "600x900" << true;
        QTest::newRow("automatic on a wide window") << "tvModeChoiceOption0" << "1280x720" << true;
    }
    void tvModeDecidesTheLayout()
    {
        QFETCH(QString, option);
        QFETCH(QString, size);
        QFETCH(bool, tv);
        QVERIFY(m_app.start(m_demo, size));
        openFromHeader();
        click(option);
        closeByEscape();
        m_app.close();
        QVERIFY(m_app.start(m_demo, size));
        QTest::qWait(300);  // the layout is decided after the first frame
        QTRY_COMPARE_WITH_TIMEOUT(m_screen.state()->tvFocus().isTvMode(), tv, waitMs);
        QCOMPARE(findShownNamed(window(), QStringLiteral("landscapeLayout")) != nullptr, size == "1280x720");
        if (option == "tvModeChoiceOption2")
            QVERIFY(m_app.screenshot(QStringLiteral("settings-tv-never-1280x720")));
    }

    void loginScreenFollowsTheTvModeAtOnce()
    {
        Settings().setDirectoryUrl(m_demo.baseUrl());
        launchWithoutDirectoryOption();
        QTRY_VERIFY_WITH_TIMEOUT(login()->isTvLayout, waitMs);
        click(QStringLiteral("loginSettingsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(pageOpened(), waitMs);
        click(QStringLiteral("tvModeChoiceOption2"));
        QTRY_VERIFY(!login()->isTvLayout);
        closeByEscape();
    }

    // A user whose directory address is wrong puts it right from the login screen: the directory
    // of another demo provider, on another port, is loaded at once. Addresses the directory check
    // refuses are refused here too, and the one before stays.
    void directoryAddressReloadsTheLoginScreen()
    {
        DemoProvider second;
        QVERIFY(second.start());
        Settings().setDirectoryUrl(m_demo.baseUrl());
        launchWithoutDirectoryOption();
        QVERIFY(!page()->directoryUrlGiven());
        QCOMPARE(login()->providers.value(0).dnsUrl(), m_demo.baseUrl());

        click(QStringLiteral("loginSettingsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(pageOpened(), waitMs);
        for (const QString &refused : {QStringLiteral("ftp://127.0.0.1:1"), QStringLiteral("http://user@127.0.0.1:1"),
                                       QStringLiteral("127.0.0.1:1")}) {
            QVERIFY(!page()->applyDirectoryUrl(refused));
            QVERIFY(page()->directoryRefused());
            QVERIFY2(page()->directoryMessage().startsWith("Endereço do diretório recusado: "),
                     qPrintable(page()->directoryMessage()));
        }
        QCOMPARE(Settings().directoryUrl(), m_demo.baseUrl());
        QCOMPARE(second.countRequests(QStringLiteral("/api/providers")), 0);

        QQuickItem *field = findShownNamed(window(), QStringLiteral("directoryField"));
        QVERIFY(field);
        field->setProperty("text", second.baseUrl() + "/");
        field->forceActiveFocus();
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(second.countRequests(QStringLiteral("/api/providers")), 1, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!login()->isLoadingProviders, waitMs);
        QCOMPARE(login()->providers.value(0).dnsUrl(), second.baseUrl());
        QVERIFY(!page()->directoryRefused());
        QCOMPARE(Settings().directoryUrl(), second.baseUrl());
        QVERIFY(m_app.screenshot(QStringLiteral("settings-page-login")));
        closeByEscape();
    }

    void clearCachesRemovesTheFiles()
    {
        QVERIFY(m_app.start(m_demo));
        const QString picture = CacheFolders::pictures() + QStringLiteral("/0123456789abcdef0123456789abcdef01234567");
        const QString guide = CacheFolders::guides() + QStringLiteral("/0123456789abcdef/source.guide");
        for (const QString &path : {picture, guide}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        openFromHeader();
        // Below the fold of a 720-high window: the focus brings it into view.
        QQuickItem *button = findShownNamed(window(), QStringLiteral("clearCachesButton"));
        QVERIFY(button);
        button->forceActiveFocus();
        // "CANCELAR" keeps them.
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(findShownNamed(window(), QStringLiteral("clearCachesCancel"))
                                     && findShownNamed(window(), QStringLiteral("clearCachesCancel"))->hasActiveFocus(),
                                 waitMs);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!dialogShown(window(), QStringLiteral("clearCachesDialog")));
        QVERIFY(QFile::exists(picture) && QFile::exists(guide));

        QTRY_VERIFY(button->hasActiveFocus());
        click(QStringLiteral("clearCachesButton"));
        QTRY_VERIFY_WITH_TIMEOUT(findNamed(window(), QStringLiteral("clearCachesDialog"))->property("opened").toBool(), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("settings-clear-caches")));
        click(QStringLiteral("clearCachesConfirm"));
        QTRY_VERIFY(!QFile::exists(picture) && !QFile::exists(guide));
        QVERIFY2(page()->cacheMessage().startsWith("Caches limpos: "), qPrintable(page()->cacheMessage()));
        QVERIFY(!page()->cacheMessage().startsWith("Caches limpos: 0 "));
        QVERIFY(QDir(CacheFolders::pictures()).exists());
        QTRY_VERIFY(!dialogShown(window(), QStringLiteral("clearCachesDialog")));
        closeByEscape();
    }

    // "Último canal": the live channel played in one run plays again at the next start; with
    // "Tela inicial" (the default) nothing plays by itself.
    void lastChannelPlaysAfterARestart_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("plays");
        QTest::newRow("last channel") << "startChoiceOption1" << true;
        QTest::newRow("start screen") << "startChoiceOption0" << false;
    }
    void lastChannelPlaysAfterARestart()
    {
        QFETCH(QString, option);
        QFETCH(bool, plays);
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        openFromHeader();
        click(option);
        closeByEscape();
        const auto &content = m_screen.state()->catalogue().contentModel()->content();
        QVERIFY(content.size() > 2);
        m_screen.state()->handleItemTap(2);
        QVERIFY(m_screen.waitUntilPlaying());
        const QString played = m_screen.state()->playback().contentId();
        QVERIFY(!played.isEmpty());
        m_screen.stopWhatPlays();
        m_app.close();
        QCOMPARE(Settings().lastChannel(MainScreenApp::xtreamProvider(m_demo).storageKey()), played);
        QCOMPARE(Settings().startAction() == Settings::StartAction::LastChannel, plays);

        m_demo.clearRequestLog();
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        if (plays) {
            QVERIFY(m_screen.waitUntilPlaying());
            QCOMPARE(m_screen.state()->playback().contentId(), played);
            QVERIFY(!m_demo.requestLog().filter(QStringLiteral("/live/")).filter("/" + played + ".ts").isEmpty());
        } else {
            QTest::qWait(500);
            QVERIFY(m_screen.state()->playback().contentId().isEmpty());
            QCOMPARE(m_demo.requestLog().filter(QStringLiteral("/live/")).size(), 0);
        }
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    nameApplication();
    QGuiApplication app(argc, argv);
    TestSettingsPageUi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings_page_ui.moc"
