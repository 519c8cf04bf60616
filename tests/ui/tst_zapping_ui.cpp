// Zapping from the user's side: the real window in TV mode (1280x720) on the Xvfb display, real
// libmpv, the demo provider's channels over loopback HTTP. Keys come from the X server (xdotool),
// so they queue up while the window is busy exactly as a remote control's do. The screen has one
// video component and one mpv player for its whole life: zaps, stops, layouts and full screen all
// happen on it, and the logout stops it before the screen goes. The same TV-mode window also shows
// that each top-bar entry the navigation focuses marks its own control.

#include "core/console_log.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "process_maps.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/tv/top_bar.h"
#include "widgets/video_player_widget.h"

#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

// This program does not link libmpv: it is mapped only once the program loaded it.
bool libmpvIsMapped()
{
    return fileIsMapped("/libmpv.so");
}

} // namespace

class TestZappingUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;

    PlayerScreenState *state() const { return m_app.state(); }
    QQuickWindow *window() const { return m_app.window(); }
    VideoPlayerWidget *player() const { return state()->playerKey()->currentWidget(); }
    VideoPlayerWidget *component() const { return state()->playerKey()->component(); }
    quint64 playerSerial() const { return component()->controller().serial(); }

    void waitUntilPlaying()
    {
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->isInitialized(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->playback().isPreparing(), waitMs);
    }

    void resize(const QSize &size)
    {
        window()->resize(size);
        QTRY_COMPARE(window()->size(), size);
    }

    // Types keys on the X server into the program's window, `delayMs` apart, without waiting.
    void startRemote(QProcess &xdotool, const QStringList &keys, int delayMs)
    {
        QProcess focus;
        focus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                QString::number(window()->winId())});
        QVERIFY(focus.waitForFinished(waitMs));
        QCOMPARE(focus.exitCode(), 0);
        xdotool.start(
            QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys);
        QVERIFY(xdotool.waitForStarted());
    }

    [[nodiscard]] QString channelId(int row) const
    {
        return _getContentId(state()->catalogue().contentModel()->content().at(row));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo));
        QVERIFY(state()->tvFocus().isTvMode());
        QVERIFY(component());
        state()->catalogue().changeTab(0);
        state()->catalogue().chooseCategory(0);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 10, waitMs);
    }

    // Ten channels, each picked with ArrowDown and Enter, every key 200 ms after the one before:
    // no pick is lost to the 150 ms key-spacing rule (nothing stalls the window long enough to
    // bunch two keys up), every channel plays, and all of them on the same mpv player.
    void zapsThroughTenChannelsByRemoteKeys()
    {
        constexpr int zaps = 10;
        // Browsing needed neither libmpv nor the libraries it brings (FFmpeg and its codecs): the
        // screen has its video component from the start, the player with libmpv comes with the
        // first channel.
        QVERIFY(!libmpvIsMapped());
        QVERIFY(!component()->controller().isValid());
        state()->handleItemTap(0);
        waitUntilPlaying();
        QVERIFY(libmpvIsMapped());
        const quint64 serial = playerSerial();
        QMetaObject::invokeMethod(findShownNamed(window(), QStringLiteral("playerScreen")),
                                  "takeKeyboardFocus");

        QStringList played;
        QList<quint64> serials;
        QObject context;
        connect(component(), &VideoPlayerWidget::initialized, &context, [&] {
            played << state()->playback().contentId();
            serials << playerSerial();
        });
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        QStringList keys;
        for (int zap = 0; zap < zaps; ++zap)
            keys << QStringLiteral("Down") << QStringLiteral("Return");
        QProcess remote;
        startRemote(remote, keys, 200);
        QTRY_VERIFY_WITH_TIMEOUT(remote.state() == QProcess::NotRunning, waitMs);
        QCOMPARE(remote.exitCode(), 0);

        QStringList expected;
        QStringList announced;
        for (int row = 1; row <= zaps; ++row) {
            expected << channelId(row);
            announced << QStringLiteral("▶️ Reproduzindo: ") +
                             _getContentName(state()->catalogue().contentModel()->content().at(row));
        }
        QTRY_VERIFY_WITH_TIMEOUT(played.contains(expected.last()), waitMs);
        QStringList plays;
        for (const auto &line : std::as_const(log)) {
            if (line.at(0).toString().startsWith(QStringLiteral("▶️ Reproduzindo: ")))
                plays << line.at(0).toString();
        }
        QCOMPARE(plays, announced);
        QCOMPARE(state()->tvFocus().index(), zaps);
        QCOMPARE(state()->playback().contentId(), expected.last());
        for (const QString &id : expected)
            QVERIFY2(played.contains(id), qPrintable(QStringLiteral("channel %1 never played").arg(id)));
        QCOMPARE(serials, QList<quint64>(serials.size(), serial));
        QCOMPARE(playerSerial(), serial);
        QVERIFY(m_app.screenshot(QStringLiteral("zap_tenth_channel")));
    }

    // Stop and play again (the same channel too), other layouts and full screen: one player.
    void onePlayerThroughStopLayoutsAndFullScreen()
    {
        const quint64 serial = playerSerial();
        state()->handleItemTap(2);
        waitUntilPlaying();
        const QString url = state()->playback().videoUrl();
        state()->stopPlayer();
        QTRY_VERIFY(!player());
        QTRY_VERIFY(component()->controller().isIdle());
        QVERIFY(findShownNamed(window(), QStringLiteral("playerPlaceholder")));

        // The same address after a stop is a new source: it reports that it plays once more.
        QSignalSpy initialized(component(), &VideoPlayerWidget::initialized);
        state()->handleItemTap(2);
        QCOMPARE(state()->playback().videoUrl(), url);
        QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, waitMs);
        waitUntilPlaying();

        resize({720, 1280});
        QTRY_VERIFY(findShownNamed(window(), QStringLiteral("portraitPlayerSlot")));
        resize({1280, 720});
        state()->enterFullScreen();
        QTRY_VERIFY(findShownNamed(window(), QStringLiteral("fullScreenSlot")));
        QTRY_VERIFY(player()->hasActiveFocus());
        state()->exitFullScreen();
        QTRY_VERIFY(findShownNamed(window(), QStringLiteral("contentList")));
        QVERIFY(player()->isInitialized());
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(playerSerial(), serial);
    }

    // Each entry of the top bar, focused from the navigation, marks its own control and no other.
    void topBarMarksFollowTheFocus_data()
    {
        QTest::addColumn<int>("entry");
        const QMetaEnum entries = QMetaEnum::fromType<TopBar::Entry>();
        for (int i = 0; i < entries.keyCount(); ++i)
            QTest::newRow(entries.key(i)) << entries.value(i);
    }
    void topBarMarksFollowTheFocus()
    {
        QFETCH(int, entry);
        const QList<QPair<QString, const char *>> marks{
            {QStringLiteral("tab0"), "focused"},        {QStringLiteral("tab1"), "focused"},
            {QStringLiteral("tab2"), "focused"},        {QStringLiteral("searchField"), "framed"},
            {QStringLiteral("sortButton"), "framed"},   {QStringLiteral("refreshButton"), "framed"},
            {QStringLiteral("logoutButton"), "framed"},
        };
        QCOMPARE(marks.size(), TopBar::lastEntry + 1);
        state()->tvNavigation().setFocusPosition(FocusArea::TopBar, entry);
        state()->redraw();
        for (int i = 0; i < marks.size(); ++i) {
            QQuickItem *control = findShownNamed(window(), marks[i].first);
            QVERIFY2(control, qPrintable(marks[i].first));
            QCOMPARE(control->property(marks[i].second).toBool(), i == entry);
        }
    }

    // The remote's channel keys in full screen, 200 ms apart: each plays the next channel of the
    // list on the same player, and leaving full screen puts the list's focus on the last one. Last
    // but one, as without a window manager Xvfb leaves the window without the keyboard after full
    // screen.
    void channelKeysZapInFullScreen()
    {
        constexpr int zaps = 6;
        state()->handleItemTap(0);
        waitUntilPlaying();
        const quint64 serial = playerSerial();
        state()->enterFullScreen();
        QTRY_VERIFY(state()->fullScreen().isFullScreen());

        QStringList played;
        QObject context;
        connect(component(), &VideoPlayerWidget::initialized, &context,
                [&] { played << state()->playback().contentId(); });
        QProcess remote;
        startRemote(remote, QStringList(zaps, QStringLiteral("Next")), 200);
        QTRY_VERIFY_WITH_TIMEOUT(remote.state() == QProcess::NotRunning, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), channelId(zaps), waitMs);
        waitUntilPlaying();
        for (int row = 1; row <= zaps; ++row)
            QVERIFY2(played.contains(channelId(row)), qPrintable(QStringLiteral("channel %1 never played").arg(row)));
        QCOMPARE(playerSerial(), serial);
        QVERIFY(state()->fullScreen().isFullScreen());
        state()->exitFullScreen();
        QCOMPARE(state()->tvFocus().area(), FocusArea::Content);
        QCOMPARE(state()->tvFocus().index(), zaps);
    }

    // "Sair" while a channel plays: the player is stopped before the screen goes, and the login
    // screen follows.
    void logoutWhilePlayingStopsThePlayerFirst()
    {
        state()->handleItemTap(1);
        waitUntilPlaying();
        QPointer<VideoPlayerWidget> widget = component();
        bool idleWhenScreenWent = false;
        QObject context;
        connect(state(), &PlayerScreenState::logoutRequested, &context,
                [&] { idleWhenScreenWent = widget && widget->controller().isIdle(); });
        state()->logout();
        QTRY_VERIFY_WITH_TIMEOUT(findShownNamed(window(), QStringLiteral("loginScreen")), waitMs);
        QVERIFY(idleWhenScreenWent);
        QTRY_VERIFY(!widget);
    }
};

QTEST_MAIN(TestZappingUi)
#include "tst_zapping_ui.moc"
