// The desktop player's controls through the real window in the desktop layout (900x700): the
// on-screen controls (seek bar, volume and mute, tracks, full screen) that follow the mouse, the
// player's keys, the picture's aspect ratio in full screen, the right click on a card, and what
// the next run remembers (window placement, volume). Real libmpv plays the demo provider's media.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "screen_driver.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "widgets/video_player_widget.h"

#include <QQuickItem>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <mpv/client.h>


Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
const QString desktopSize = QStringLiteral("900x700");

QString mpvProperty(VideoPlayerWidget *widget, const char *name)
{
    char *value = mpv_get_property_string(widget->controller().handle().get(), name);
    const QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}

} // namespace

class TestDesktopControlsUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;

    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    VideoPlayerWidget *player() const { return m_screen.player(); }

    // Plays an item of the tab and shows the controls with a short hiding delay.
    void play(int tab, int row)
    {
        QVERIFY(m_screen.showTab(tab));
        state()->handleItemTap(row);
        QVERIFY(m_screen.waitUntilPlaying());
        QQuickItem *video = m_screen.shown(QStringLiteral("videoPlayer"));
        QVERIFY(video);
        video->setProperty("controlsTimeout", 600);
    }

    void revealControls()
    {
        QQuickItem *video = m_screen.shown(QStringLiteral("videoPlayer"));
        QTest::mouseMove(m_screen.window(), centreOf(video) + QPoint(5, 5));
        QTest::mouseMove(m_screen.window(), centreOf(video));
        QTRY_VERIFY(m_screen.shown(QStringLiteral("playerControls")));
    }

    void click(const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = m_screen.shown(name)));
        QTest::mouseClick(m_screen.window(), button, {}, centreOf(item));
    }

    // A click at a share of a slider's width, along its middle.
    void clickAlong(const QString &name, double share)
    {
        QQuickItem *slider = m_screen.shown(name);
        QVERIFY(slider);
        const qreal left = slider->property("leftPadding").toReal();
        const qreal right = slider->property("rightPadding").toReal();
        const QPointF at(left + share * (slider->width() - left - right), slider->height() / 2);
        QTest::mouseClick(m_screen.window(), Qt::LeftButton, {}, slider->mapToScene(at).toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo, desktopSize));
        QVERIFY(!state()->tvFocus().isTvMode());
    }

    void cleanup()
    {
        m_screen.stopWhatPlays();
        m_screen.window()->resize(900, 700);
    }

    // The controls come with the mouse and go after the delay; a movie has its seek bar and time.
    void controlsFollowTheMouse()
    {
        play(1, 0);
        revealControls();
        QVERIFY(m_screen.shown(QStringLiteral("seekBar")));
        QVERIFY(m_screen.shown(QStringLiteral("muteButton")));
        QVERIFY(m_screen.shown(QStringLiteral("volumeBar")));
        QVERIFY(m_screen.shown(QStringLiteral("fullScreenButton")));
        QTRY_VERIFY(m_screen.shown(QStringLiteral("playerTime"))->property("text").toString().contains(QStringLiteral(" / 0:")));
        QVERIFY(m_app.screenshot(QStringLiteral("player_controls_900x700")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen.shown(QStringLiteral("playerControls")), 3000);
    }

    // A live channel has no seek bar; its time reads "AO VIVO".
    void liveHasNoSeekBar()
    {
        play(0, 0);
        revealControls();
        QVERIFY(!m_screen.shown(QStringLiteral("seekBar")));
        QCOMPARE(m_screen.shown(QStringLiteral("playerTime"))->property("text").toString(), QStringLiteral("AO VIVO"));
    }

    void seekBarMovesThePicture()
    {
        play(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(player()->duration() > 20, waitMs);
        revealControls();
        clickAlong(QStringLiteral("seekBar"), 0.5);
        const double middle = player()->duration() / 2;
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentPosition() - middle) < 4, waitMs);
    }

    // Mute and volume reach mpv and the settings the next run reads.
    void volumeAndMute()
    {
        play(1, 0);
        revealControls();
        const bool wasMuted = player()->isMuted();
        click(QStringLiteral("muteButton"));
        QTRY_COMPARE(player()->isMuted(), !wasMuted);
        QTRY_COMPARE(mpvProperty(player(), "mute"), wasMuted ? QStringLiteral("no") : QStringLiteral("yes"));
        QCOMPARE(QSettings().value("player/muted").toBool(), !wasMuted);
        click(QStringLiteral("muteButton"));
        QTRY_COMPARE(player()->isMuted(), wasMuted);

        revealControls();
        clickAlong(QStringLiteral("volumeBar"), 0.3);
        // Near the share clicked: the handle's own width shifts the track a little.
        QTRY_VERIFY2(player()->volume() >= 20 && player()->volume() <= 40, qPrintable(QString::number(player()->volume())));
        QTRY_COMPARE(mpvProperty(player(), "volume").toDouble(), double(player()->volume()));
        QCOMPARE(QSettings().value("player/volume").toInt(), player()->volume());
    }

    // The full-screen button goes in and out of full screen.
    void fullScreenButton()
    {
        play(1, 0);
        revealControls();
        click(QStringLiteral("fullScreenButton"));
        QTRY_COMPARE(m_screen.window()->visibility(), QWindow::FullScreen);
        QVERIFY(state()->fullScreen().isFullScreen());
        revealControls();
        click(QStringLiteral("fullScreenButton"));
        QTRY_VERIFY(m_screen.window()->visibility() != QWindow::FullScreen);
        QVERIFY(!state()->fullScreen().isFullScreen());
    }

    // The player's keys once a click has given it the focus.
    void playerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Space") << int(Qt::Key_Space) << "pause";
        QTest::newRow("K") << int(Qt::Key_K) << "pause";
        QTest::newRow("Up") << int(Qt::Key_Up) << "louder";
        QTest::newRow("Down") << int(Qt::Key_Down) << "quieter";
        QTest::newRow("M") << int(Qt::Key_M) << "mute";
        QTest::newRow("F, then Escape") << int(Qt::Key_F) << "full screen";
        QTest::newRow("Right") << int(Qt::Key_Right) << "seek";
    }
    void playerKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, effect);
        play(1, 0);
        player()->setVolume(50);
        const bool paused = player()->isPaused();
        const bool muted = player()->isMuted();
        const double position = player()->currentPosition();
        click(QStringLiteral("videoPlayer"));
        QTRY_VERIFY(player()->hasActiveFocus());
        QTest::keyClick(m_screen.window(), Qt::Key(key));
        if (effect == QLatin1String("pause"))
            QTRY_COMPARE(player()->isPaused(), !paused);
        else if (effect == QLatin1String("louder"))
            QCOMPARE(player()->volume(), 55);
        else if (effect == QLatin1String("quieter"))
            QCOMPARE(player()->volume(), 45);
        else if (effect == QLatin1String("mute"))
            QCOMPARE(player()->isMuted(), !muted);
        else if (effect == QLatin1String("seek"))
            QTRY_VERIFY_WITH_TIMEOUT(player()->currentPosition() >= position + 9, waitMs);
        if (effect == QLatin1String("full screen")) {
            QTRY_COMPARE(m_screen.window()->visibility(), QWindow::FullScreen);
            QTest::keyClick(m_screen.window(), Qt::Key_Escape);
            QTRY_VERIFY(m_screen.window()->visibility() != QWindow::FullScreen);
        }
        if (effect == QLatin1String("mute"))
            player()->setMuted(muted);
    }

    // The audio and subtitle menu opens above its button, clear of the window's edges.
    void trackMenuStaysInsideTheWindow()
    {
        play(1, 0);
        revealControls();
        click(QStringLiteral("tracksButton"));
        QObject *menu = findNamed(m_screen.window(), QStringLiteral("trackMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *button = qobject_cast<QQuickItem *>(menu->parent());
        QVERIFY(button);
        const QRectF inScene(button->mapToScene(QPointF(menu->property("x").toReal(), menu->property("y").toReal())),
                             QSizeF(menu->property("width").toReal(), menu->property("height").toReal()));
        QVERIFY2(inScene.right() <= m_screen.window()->width() - 8, qPrintable(QString::number(inScene.right())));
        QVERIFY(inScene.bottom() <= m_screen.window()->height());
        QVERIFY(inScene.left() >= 0 && inScene.top() >= 0);
        QMetaObject::invokeMethod(menu, "close");
    }

    // In a tall window, full screen letterboxes a wide picture instead of stretching it.
    void fullScreenKeepsTheAspectRatio()
    {
        m_screen.window()->resize(600, 900);
        QTRY_COMPARE(m_screen.window()->size(), QSize(600, 900));
        play(1, 0);
        state()->enterFullScreen();
        QTRY_COMPARE(m_screen.window()->visibility(), QWindow::FullScreen);
        QTest::qWait(800);
        const QImage frame = m_screen.window()->grabWindow();
        QVERIFY(m_app.screenshot(QStringLiteral("full_screen_portrait")));
        const auto isBlack = [](QRgb pixel) { return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16; };
        const int x = frame.width() / 2;
        QVERIFY(isBlack(frame.pixel(x, frame.height() / 10)));
        QVERIFY(isBlack(frame.pixel(x, frame.height() * 9 / 10)));
        QVERIFY(!isBlack(frame.pixel(x, frame.height() / 2)));
        QCOMPARE(mpvProperty(player(), "keepaspect"), QStringLiteral("yes"));
    }

    // A right click on a card opens the item menu, as a long press does.
    void rightClickOpensTheItemMenu()
    {
        QVERIFY(m_screen.showTab(1));
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = m_screen.shown(QStringLiteral("contentList"))));
        QQuickItem *card = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, 2)) && card);
        QTest::mouseClick(m_screen.window(), Qt::RightButton, {}, centreOf(card));
        QTRY_VERIFY(state()->actions()->menuOpen());
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = findNamed(m_screen.window(), QStringLiteral("itemMenuSheet"))) && sheet->property("opened").toBool());
        state()->actions()->closeMenu();
        QTRY_VERIFY(!dialogShown(m_screen.window(), QStringLiteral("itemMenuSheet")));
    }

    // The next run opens where this one was left, with its volume; --window-size still wins.
    void nextRunRemembers()
    {
        m_screen.window()->setGeometry(QRect(40, 30, 1000, 650));
        QTRY_COMPARE(m_screen.window()->size(), QSize(1000, 650));
        play(1, 0);
        player()->setVolume(35);
        state()->stopPlayer();
        m_app.close();

        QVERIFY(m_app.start(m_demo, QString()));
        QCOMPARE(m_screen.window()->size(), QSize(1000, 650));
        QCOMPARE(m_screen.window()->position(), QPoint(40, 30));
        play(1, 0);
        QCOMPARE(player()->volume(), 35);
        QTRY_COMPARE(mpvProperty(player(), "volume").toDouble(), 35.0);
        state()->stopPlayer();
        m_app.close();

        QVERIFY(m_app.start(m_demo, desktopSize));
        QCOMPARE(m_screen.window()->size(), QSize(900, 700));
    }
};

QTEST_MAIN(TestDesktopControlsUi)
#include "tst_desktop_controls_ui.moc"
