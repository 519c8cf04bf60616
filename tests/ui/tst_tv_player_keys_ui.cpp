// The player in TV mode (1280x720) driven as a remote drives it: keys typed on the Xvfb display
// (xdotool), real libmpv playing the demo provider's movies over loopback HTTP. The arrows seek by
// 10 s at the player position and in full screen (checked by the position mpv reports), a mark
// shows the pause and where a seek landed, a held arrow walks the list, "Legendas e Áudio" opens
// the track menu, the desktop keys that the remote does not use work on the player, the zap banner
// sits above the player's controls, and a maximised desktop window does not come back as a TV.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"
#include "widgets/video_player_widget.h"

#include <QProcess>
#include <QQuickItem>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <mpv/client.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
constexpr double seekStep = 10.0;
// Seeks land on a keyframe near the target.
constexpr double seekSlack = 2.0;

double mpvPosition(VideoPlayerWidget *widget)
{
    double seconds = -1;
    mpv_get_property(widget->controller().handle().get(), "time-pos", MPV_FORMAT_DOUBLE, &seconds);
    return seconds;
}

} // namespace

class TestTvPlayerKeysUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    VideoPlayerWidget *player() const { return m_screen.player(); }

    void focusWindow()
    {
        QProcess focus;
        focus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                QString::number(m_screen.window()->winId())});
        QVERIFY(focus.waitForFinished(waitMs));
        QCOMPARE(focus.exitCode(), 0);
    }

    // Types keys on the X server into the program's window, one at a time: each once the one
    // before has been handled and well past the 150 ms spacing the TV navigation asks of presses.
    void remote(const QStringList &keys)
    {
        focusWindow();
        for (const QString &key : keys) {
            QProcess xdotool;
            xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
            QVERIFY(xdotool.waitForFinished(waitMs));
            QCOMPARE(xdotool.exitCode(), 0);
            // A round trip through the X server: the key has been read once this event comes back.
            QTest::qWait(250);
        }
    }

    // A movie plays, paused so that its position moves only by the keys, with the TV focus on its
    // list entry and the keys on the screen.
    void playPausedMovie()
    {
        QVERIFY(m_screen.showTab(1));
        state()->handleItemTap(0);
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(player()->duration() > 3 * seekStep, waitMs);
        player()->setPaused(true);
        QTRY_VERIFY(player()->isPaused());
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
        QCOMPARE(state()->tvFocus().area(), int(FocusArea::Content));
    }

    // Seeks once by the keys and checks that mpv's position moved by one step that way.
    void checkSeek(const QString &key, double step)
    {
        const double before = mpvPosition(player());
        QVERIFY(before >= 0);
        remote({key});
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(mpvPosition(player()) - (before + step)) < seekSlack,
                                  qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(mpvPosition(player()))), waitMs);
    }

    [[nodiscard]] QQuickItem *shownItem(const QString &name) const { return m_screen.shown(name); }

    void moveMouseOverTheVideo()
    {
        const QPoint centre = centreOf(shownItem(QStringLiteral("videoPlayer")));
        QTest::mouseMove(m_screen.window(), centre + QPoint(5, 5));
        QTest::mouseMove(m_screen.window(), centre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo));
        QVERIFY(state()->tvFocus().isTvMode());
        QDir().mkpath(QStringLiteral("/tmp/shots-tvkeys"));
    }

    void cleanup()
    {
        if (state())
            m_screen.stopWhatPlays();
    }

    // From the list: Right to the play button, Up to the player, then Right and Left seek (the
    // first of them too, as it hands the player the keys), and the marks show the pause and the seek.
    void arrowsSeekAtThePlayerPosition()
    {
        playPausedMovie();
        remote({QStringLiteral("Right"), QStringLiteral("Up")});
        QCOMPARE(state()->tvFocus().area(), int(FocusArea::Player));
        QCOMPARE(state()->tvFocus().index(), 0);
        checkSeek(QStringLiteral("Right"), seekStep);
        QTRY_VERIFY(shownItem(QStringLiteral("seekMark")));
        QVERIFY(shownItem(QStringLiteral("pauseMark")));
        QVERIFY(m_app.window()->grabWindow().save(QStringLiteral("/tmp/shots-tvkeys/seek_mark_layout.png")));
        checkSeek(QStringLiteral("Right"), seekStep);
        checkSeek(QStringLiteral("Left"), -seekStep);
        QCOMPARE(state()->tvFocus().area(), int(FocusArea::Player));
        QCOMPARE(state()->tvFocus().index(), 0);
    }

    // The marks belong to the player, so the portrait layout shows them too.
    void marksShowInPortrait()
    {
        playPausedMovie();
        QVERIFY(m_screen.resize({720, 1280}));
        QTRY_VERIFY(shownItem(QStringLiteral("portraitPlayerSlot")));
        QVERIFY(shownItem(QStringLiteral("pauseMark")));
        player()->seekForward();
        QTRY_VERIFY(shownItem(QStringLiteral("seekMark")));
        QVERIFY(m_app.window()->grabWindow().save(QStringLiteral("/tmp/shots-tvkeys/marks_portrait.png")));
        QVERIFY(m_screen.resize({1280, 720}));
    }

    // Holding Down walks the list at the pace of separate presses, not one row per hold.
    void heldArrowWalksTheList()
    {
        QVERIFY(m_screen.showTab(1));
        QTRY_VERIFY(state()->catalogue().contentCount() > 10);
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
        state()->tvNavigation().setFocusPosition(FocusArea::Content, 0);
        focusWindow();
        QProcess hold;
        hold.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Down"), QStringLiteral("sleep"),
                                               QStringLiteral("2"), QStringLiteral("keyup"), QStringLiteral("Down")});
        // The window reads the repeats as they come: the event loop runs while the key is held.
        QTRY_VERIFY_WITH_TIMEOUT(hold.state() == QProcess::NotRunning, waitMs);
        QCOMPARE(hold.exitCode(), 0);
        QTRY_VERIFY2(state()->tvFocus().index() >= 4, qPrintable(QString::number(state()->tvFocus().index())));
        QCOMPARE(state()->tvFocus().area(), int(FocusArea::Content));
    }

    // "Legendas e Áudio" (the last button of the action bar) opens the track menu, which the
    // arrows walk; Back closes it and the keys go back to the navigation.
    void optionsButtonOpensTheTrackMenu()
    {
        playPausedMovie();
        remote({QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
        QCOMPARE(state()->tvFocus().index(), 4);
        QObject *menu = findNamed(m_screen.window(), QStringLiteral("trackMenu"));
        QVERIFY(menu);
        remote({QStringLiteral("Return")});
        QTRY_VERIFY(menu->property("opened").toBool());
        const int first = menu->property("currentIndex").toInt();
        remote({QStringLiteral("Down")});
        QTRY_VERIFY(menu->property("currentIndex").toInt() != first);
        QCOMPARE(state()->tvFocus().index(), 4);
        QVERIFY(m_app.window()->grabWindow().save(QStringLiteral("/tmp/shots-tvkeys/track_menu_tv.png")));
        remote({QStringLiteral("BackSpace")});
        QTRY_VERIFY(!menu->property("opened").toBool());
        // The navigation has the keys again: Up goes from the button to the player.
        remote({QStringLiteral("Up")});
        QCOMPARE(state()->tvFocus().index(), 0);
    }

    // With the player holding the keys, the desktop keys that the remote does not use act on it.
    void desktopKeysOnThePlayer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("K pauses") << "k";
        QTest::newRow("M mutes") << "m";
        QTest::newRow("F goes full screen") << "f";
    }
    void desktopKeysOnThePlayer()
    {
        QFETCH(QString, key);
        playPausedMovie();
        const bool muted = player()->isMuted();
        remote({QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Right")});
        QVERIFY(player()->hasActiveFocus());
        remote({key});
        if (key == QLatin1String("k"))
            QTRY_VERIFY(!player()->isPaused());
        else if (key == QLatin1String("m"))
            QTRY_COMPARE(player()->isMuted(), !muted);
        else
            QTRY_VERIFY(state()->fullScreen().isFullScreen());
        player()->setMuted(muted);
    }

    // The mouse over the video shows its controls in TV mode too.
    void mouseShowsTheControls()
    {
        playPausedMovie();
        moveMouseOverTheVideo();
        QTRY_VERIFY(shownItem(QStringLiteral("playerControls")));
    }

    // In full screen, entered from the player position, the arrows seek.
    void arrowsSeekInFullScreen()
    {
        playPausedMovie();
        remote({QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Return")});
        QTRY_VERIFY(state()->fullScreen().isFullScreen());
        checkSeek(QStringLiteral("Right"), seekStep);
        QTRY_VERIFY(shownItem(QStringLiteral("seekMark")));
        QVERIFY(shownItem(QStringLiteral("pauseMark")));
        QVERIFY(m_app.window()->grabWindow().save(QStringLiteral("/tmp/shots-tvkeys/seek_mark_full_screen.png")));
        checkSeek(QStringLiteral("Left"), -seekStep);
        state()->exitFullScreen();
    }

    // In full screen the zap banner of a live channel sits above the player's controls instead
    // of covering them.
    void zapBannerSitsAboveTheControls()
    {
        QVERIFY(m_screen.showTab(0));
        state()->enterFullScreen();
        QTRY_VERIFY(state()->fullScreen().isFullScreen());
        state()->playback()._playContent(state()->catalogue().contentModel()->content().at(1));
        QVERIFY(m_screen.waitUntilPlaying());
        moveMouseOverTheVideo();
        QQuickItem *controls = nullptr;
        QQuickItem *banner = nullptr;
        QTRY_VERIFY((controls = shownItem(QStringLiteral("playerControls"))));
        QTRY_VERIFY((banner = shownItem(QStringLiteral("channelBanner"))));
        const QRectF controlsRect = controls->mapRectToScene(QRectF(0, 0, controls->width(), controls->height()));
        QTRY_VERIFY2(banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height())).bottom() <= controlsRect.top(),
                     "the banner covers the controls");
        QVERIFY(m_app.window()->grabWindow().save(QStringLiteral("/tmp/shots-tvkeys/banner_above_controls.png")));
        state()->exitFullScreen();
    }

    // A desktop window left maximised comes back maximised but not as a TV: the mode follows its
    // plain size. Xvfb has no window manager to maximise it, so the test gives it the size one
    // would, before the screen's first frame.
    void maximisedDesktopWindowIsNoTv()
    {
        m_app.close();
        {
            QSettings settings;
            settings.setValue("window/geometry", QRect(40, 30, 900, 700));
            settings.setValue("window/maximized", true);
        }
        QVERIFY(m_app.load(m_demo.baseUrl(), QString()));
        QCOMPARE(m_app.window()->visibility(), QWindow::Maximized);
        m_app.window()->resize(1500, 900);
        QVERIFY(QTest::qWaitForWindowExposed(m_app.window()));
        QTRY_VERIFY_WITH_TIMEOUT(state() && !state()->isLoading(), waitMs);
        QTRY_VERIFY(m_app.window()->size() == QSize(1500, 900));
        QTest::qWait(500);
        QVERIFY(!state()->tvFocus().isTvMode());
        m_app.close();
    }
};

QTEST_MAIN(TestTvPlayerKeysUi)
#include "tst_tv_player_keys_ui.moc"
