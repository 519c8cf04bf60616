/*
 * Plays generated media in the player component and checks it by signals, by the position polled
 * from the widget, by properties read straight from mpv and by pixels grabbed from the window. One
 * window, one HTTP server and one set of media files serve the whole run, while show() builds a
 * new component for a test and cleanup() destroys it. The widget that show() returns belongs to
 * that component, so it must not be used once m_player has been reset. Loading runs
 * asynchronously: tests wait for a signal, a state or a position before they rely on playback.
 */
#include "fake_screen_saver.h"
#include "local_http_server.h"
#include "test_media.h"
#include "widgets/player_key.h"
#include "widgets/video_player_widget.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <mpv/client.h>

#include <clocale>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using velmora::PlayerKey;
using velmora::VideoPlayerWidget;

// Real libmpv rendering into a real Qt Quick window on the Xvfb display, fed over loopback HTTP.
class TestVideoPlayer : public QObject
{
    Q_OBJECT

private:
    TestMedia m_media;
    FakeScreenSaver m_screenSaver;
    LocalHttpServer m_server;
    QQuickView m_view;
    PlayerKey m_key;
    // Declared last so that it is destroyed first: the item must go before the view, whose engine
    // created it, and before the key that it holds a pointer to.
    std::unique_ptr<QQuickItem> m_player;

    // The "/media/" part has to match the mount point set in initTestCase().
    [[nodiscard]] QString urlOf(const QString &name) const { return m_server.baseUrl() + "/media/" + name; }

    // Builds the QML component the way an owner does and returns its mpv widget.
    VideoPlayerWidget *show(const QString &url, double start = 0, bool live = false)
    {
        QQmlComponent component(m_view.engine());
        component.setData("import Velmora\nVideoPlayer { width: 320; height: 180; focus: true }", {});
        if (component.isError()) {
            qWarning() << component.errors();
            return nullptr;
        }
        // The properties are set as part of creation, so the component starts with its address,
        // start position and key already in place. The key is passed as a pointer to m_key, which
        // therefore has to outlive the item.
        m_player.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"url", url},
                                                   {"startPosition", start},
                                                   {"isLive", live},
                                                   {"playerKey", QVariant::fromValue(&m_key)}})));
        if (!m_player) {
            qWarning() << component.errors();
            return nullptr;
        }
        // A created item belongs to no window until it has a visual parent; it needs one to be
        // drawn and to take active focus. This does not transfer ownership, which stays with
        // m_player.
        m_player->setParentItem(m_view.contentItem());
        m_player->forceActiveFocus();
        // Yields null if the property does not hold such a widget, which is why callers verify the
        // result before using it.
        return m_player->property("widget").value<VideoPlayerWidget *>();
    }

    // Samples the position about every 20 ms for up to 5 s, with both bounds included, and
    // succeeds on the first sample in range. It does not show that the position stays there, so
    // tests of exact seeks pause the player first. The event loop runs between samples.
    static bool waitForPosition(VideoPlayerWidget *widget, double low, double high)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            const double position = widget->currentPosition();
            if (position >= low && position <= high)
                return true;
            QTest::qWait(20);
        }
        qWarning() << "position" << widget->currentPosition() << "not in" << low << high;
        return false;
    }

    // mpv's "idle-active": yes once nothing is loaded any more.
    static QByteArray idleActive(VideoPlayerWidget *widget)
    {
        // mpv allocates this string, so it is copied into the QByteArray before being given back
        // with mpv_free().
        char *text = mpv_get_property_string(widget->controller().handle().get(), "idle-active");
        const QByteArray value(text);
        mpv_free(text);
        return value;
    }

    // Delivers the press directly to the item, whatever has the focus, and returns once it has
    // been handled. The result tells whether the item took the key or left it for others.
    static bool sendKey(QQuickItem *item, int key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(item, &event);
        return event.isAccepted();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_media.generate());
        QVERIFY(m_screenSaver.registerOnSessionBus());
        // The mount point is set before the server starts, and both come before any component asks
        // for an address.
        QVERIFY(m_server.server().set_mount_point("/media", m_media.directory().toStdString()));
        m_server.start();
        m_view.engine()->addImportPath("qrc:/");
        m_view.resize(320, 180);
        m_view.setColor(Qt::black);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    }

    void cleanup()
    {
        // Runs after failed tests too, so no player carries over into the next one. The short wait
        // lets the event loop run with the item gone.
        m_player.reset();
        QTest::qWait(50);
    }

    void serverAnswersRanges()
    {
        httplib::Client client("127.0.0.1", m_server.port());
        const auto answer = client.Get("/media/movie.mp4", {{"Range", "bytes=100-199"}});
        QVERIFY(answer);
        QCOMPARE(answer->status, 206);
        // Both ends of a byte range are included, so 100-199 is 100 bytes.
        QCOMPARE(answer->body.size(), size_t(100));
        QCOMPARE(client.Get("/media/missing.ts")->status, 404);
    }

    void reportsOncePerSource_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("live");
        QTest::addColumn<double>("nearEnd");
        QTest::newRow("movie") << TestMedia::movie << false << 14.0;
        QTest::newRow("live") << TestMedia::live << true << 4.0;
    }
    void reportsOncePerSource()
    {
        QFETCH(QString, file);
        QFETCH(bool, live);
        QFETCH(double, nearEnd);
        VideoPlayerWidget *widget = show(urlOf(file), 0, live);
        QVERIFY(widget);
        QSignalSpy initialized(widget, &VideoPlayerWidget::initialized);
        QSignalSpy ended(widget, &VideoPlayerWidget::videoEnded);
        // The spies are never cleared, so the expected totals equal the round number: round 1
        // plays the address given to show(), round 2 the one with "?source=1". The address set at
        // the end of round 2 only serves the two checks after it.
        for (int source = 1; source <= 2; ++source) {
            QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), source, 10000);
            QVERIFY(widget->isInitialized());
            widget->controller().seekTo(nearEnd);
            if (live) {
                // The absence of a signal cannot be waited for, so this allows a fixed time in
                // which a wrong end report would arrive.
                QTest::qWait(2500);
                QCOMPARE(ended.count(), 0);
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(ended.count(), source, 10000);
                QTest::qWait(300); // end-file and eof-reached both report; one counts
                QCOMPARE(ended.count(), source);
            }
            // A new URL re-arms both reports.
            widget->setUrl(urlOf(file) + "?source=" + QString::number(source));
            // Checked without returning to the event loop: setUrl() itself must clear both flags,
            // before the new source has loaded.
            QVERIFY(!widget->isInitialized());
            QVERIFY(!widget->hasEnded());
        }
    }

    void appliesStartPosition()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie), 6);
        QVERIFY(widget);
        // The film is not paused, so the upper bound leaves room for playing on. Were the start
        // position ignored, playback from 0 at normal speed would not reach 5.9 within the 5 s of
        // polling.
        QVERIFY(waitForPosition(widget, 5.9, 9.0));
    }

    void seeksByTenSecondsAndByKeys()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        QSignalSpy initialized(widget, &VideoPlayerWidget::initialized);
        QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, 10000);
        // Paused, the position moves only by seeks: from about 0, one step forward must land
        // within 9.5 to 10.5.
        widget->setPaused(true);
        QTRY_VERIFY(widget->isPaused());
        widget->seekForward();
        QVERIFY(waitForPosition(widget, 9.5, 10.5));
        widget->seekBackward();
        QVERIFY(waitForPosition(widget, 0, 0.5));
        widget->seekBackward(); // below zero: the beginning
        QVERIFY(waitForPosition(widget, 0, 0.5));

        QVERIFY(sendKey(widget, Qt::Key_Right));
        QVERIFY(waitForPosition(widget, 9.5, 10.5));
        QVERIFY(!sendKey(widget, Qt::Key_Left, true)); // auto-repeat: not ours
        QVERIFY(sendKey(widget, Qt::Key_Left));
        QVERIFY(waitForPosition(widget, 0, 0.5));
        // These keys must stay unaccepted, so that they remain available to whatever surrounds the
        // player.
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QVERIFY2(!sendKey(widget, key), qPrintable(QString::number(key, 16)));
    }

    void reportsErrors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("404") << "missing.ts";
        QTest::newRow("not media") << TestMedia::notMedia;
    }
    void reportsErrors()
    {
        QFETCH(QString, file);
        const QString url = urlOf(file);
        VideoPlayerWidget *widget = show(url);
        QVERIFY(widget);
        QSignalSpy errors(widget, &VideoPlayerWidget::errorOccurred);
        QSignalSpy initialized(widget, &VideoPlayerWidget::initialized);
        // One failure may be reported more than once, so any number above zero will do, and the
        // loop below checks each message.
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, 10000);
        for (const auto &error : errors) {
            QVERIFY(!error.at(0).toString().isEmpty());
            // The message must not reveal the address that failed.
            QVERIFY2(!error.at(0).toString().contains(url), qPrintable(error.at(0).toString()));
        }
        QCOMPARE(initialized.count(), 0);
        QCOMPARE(widget->currentUrl(), url);
    }

    // A refused address given to a playing component: the error arrives as mpv's own would, and
    // the source that played before stops instead of playing on behind the message.
    void refusedAddressEndsThePreviousSource()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        QTRY_VERIFY_WITH_TIMEOUT(widget->isInitialized(), 10000);
        QSignalSpy errors(widget, &VideoPlayerWidget::errorOccurred);
        // A plain file path, which has no scheme such as http.
        const QString refused = QDir(m_media.directory()).filePath(TestMedia::live);
        widget->setUrl(refused);
        QVERIFY(errors.isEmpty()); // reported from the event loop, as mpv's errors are
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Endereço recusado: sem esquema de rede"));
        QCOMPARE(widget->currentUrl(), refused);
        QTRY_COMPARE(idleActive(widget), QByteArray("yes"));
    }

    void keepsTheAspectInFullScreenAndListsTracks()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        // The mpv handle is taken only once the controller is valid.
        QTRY_VERIFY(widget->controller().isValid());
        mpv_handle *mpv = widget->controller().handle().get();
        const auto keepAspect = [mpv] {
            char *value = mpv_get_property_string(mpv, "keepaspect");
            const QString text = QString::fromUtf8(value);
            mpv_free(value);
            return text;
        };
        QCOMPARE(keepAspect(), QString("yes"));
        widget->setIsFullScreen(true);
        QTest::qWait(100);
        QCOMPARE(keepAspect(), QString("yes"));
        widget->setIsFullScreen(false);
        QCOMPARE(keepAspect(), QString("yes"));

        QTRY_COMPARE_WITH_TIMEOUT(widget->trackList().size(), 2, 10000);
        QStringList types;
        for (const QVariant &track : widget->trackList())
            types << track.toMap().value("type").toString();
        // Sorted so that the check does not depend on the order in which the tracks are listed.
        types.sort();
        QCOMPARE(types, QStringList({"audio", "video"}));
    }

    // Playing keeps the display awake; minimising pauses, which lets it sleep again.
    void pausesWhenMinimisedAndStaysPaused()
    {
        // The fake is shared by all tests and earlier ones play too, so their calls are dropped
        // before this test counts its own.
        m_screenSaver.calls.clear();
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        QSignalSpy initialized(widget, &VideoPlayerWidget::initialized);
        QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, 10000);
        QVERIFY(!widget->isPaused());
        QTRY_COMPARE(m_screenSaver.calls, QStringList({"Inhibit Velmora Player / Reproduzindo vídeo"}));
        m_view.showMinimized();
        QTRY_VERIFY(widget->isPaused());
        QTRY_COMPARE(m_screenSaver.calls.size(), 2);
        QVERIFY(m_screenSaver.calls.at(1).startsWith("UnInhibit"));
        m_view.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        // Leaves time for a wrong resume to show before checking that the restored window is still
        // paused.
        QTest::qWait(200);
        QVERIFY(widget->isPaused());
    }

    void rendersThePicture()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        QSignalSpy frames(widget, &VideoPlayerWidget::frameRendered);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 5, 10000);
        QMetaObject::invokeMethod(m_player.get(), "revealControls"); // as on mouse movement
        QTest::qWait(100);
        const QImage frame = m_view.grabWindow();
        // Counts pixels brighter than 32 of 255. The window's background is black, so they must
        // come from the player; at 320x180, more than 14400 of the 57600 are needed.
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                lit += qGray(frame.pixel(x, y)) > 32 ? 1 : 0;
        QVERIFY2(lit > frame.width() * frame.height() / 4, qPrintable(QString::number(lit)));
        const QString screens = qEnvironmentVariable("VELMORA_SCREENS_DIR");
        if (!screens.isEmpty())
            frame.save(screens + "/player.png");
    }

    void registersOnItsKey()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::movie));
        QVERIFY(widget);
        QCOMPARE(m_key.currentWidget(), widget);
        m_player.reset();
        // Destroying the component must clear the key, or it would keep pointing at a deleted
        // widget.
        QCOMPARE(m_key.currentWidget(), nullptr);
    }

    void removedWhileLoadingOrPlaying_data()
    {
        QTest::addColumn<bool>("waitForPlaying");
        QTest::newRow("loading") << false;
        QTest::newRow("playing") << true;
    }
    // Destroys the component either about 1 ms after creation or once it plays, then builds
    // another in the same window to show that the teardown left rendering and playback working.
    void removedWhileLoadingOrPlaying()
    {
        VideoPlayerWidget *widget = show(urlOf(TestMedia::live));
        QVERIFY(widget);
        QSignalSpy initialized(widget, &VideoPlayerWidget::initialized);
        QFETCH(bool, waitForPlaying);
        if (waitForPlaying)
            QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, 10000);
        else
            QTest::qWait(1);
        m_player.reset();
        QTest::qWait(300);
        // The window keeps rendering, and a new component plays again with a new player.
        widget = show(urlOf(TestMedia::live));
        QSignalSpy again(widget, &VideoPlayerWidget::initialized);
        QTRY_COMPARE_WITH_TIMEOUT(again.count(), 1, 10000);
    }
};

int main(int argc, char *argv[])
{
    // Has to come before the first Quick window is created, which happens when the test object
    // below constructs its m_view.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("VELMORA_MPV_AO", "null");
    QGuiApplication app(argc, argv);
    // Must follow the application object, whose constructor adopts the locale of the environment
    // on Unix. libmpv needs the "C" numeric locale and refuses to create a player under another.
    std::setlocale(LC_NUMERIC, "C");
    TestVideoPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_player.moc"
