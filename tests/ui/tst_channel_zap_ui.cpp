// Zapping like a television through the real window in the desktop layout (900x700): Page Up and
// Page Down step through the channel list and wrap at its ends, digits pick a channel by its
// number, L goes back to the channel before, and every channel that starts shows its banner (in
// full screen too). What plays is checked by the stream requests the demo provider saw.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/player_screen_state.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestChannelZapUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }

    [[nodiscard]] const CurrentContent &list() const { return state()->catalogue().contentModel()->content(); }
    [[nodiscard]] QString idAt(int row) const { return _getContentId(list().at(row)); }
    [[nodiscard]] QString nameAt(int row) const { return _getContentName(list().at(row)); }
    // The stream request of a channel: "/live/{user}/{password}/{id}.ts".
    [[nodiscard]] static QString streamOf(const QString &id) { return QStringLiteral("/%1.ts").arg(id); }
    [[nodiscard]] int streamRequests(const QString &id) const
    {
        return m_demo.requestLog().filter(QStringLiteral("/live/")).filter(streamOf(id)).size();
    }

    void playRow(int row)
    {
        state()->handleItemTap(row);
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(state()->playback().contentId(), idAt(row));
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
    }

    // As a remote's keys come: a key code with no text (QTest::keyClick knows no remote keys).
    void press(Qt::Key key)
    {
        QTest::sendKeyEvent(QTest::Press, m_screen.window(), key, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_screen.window(), key, QString(), Qt::NoModifier);
    }
    void type(const QString &digits)
    {
        for (const QChar digit : digits)
            press(Qt::Key(Qt::Key_0 + digit.digitValue()));
    }

    // The provider was asked for the channel's stream, and it is what plays.
    void expectPlaying(int row)
    {
        const QString id = idAt(row);
        QTRY_VERIFY2_WITH_TIMEOUT(streamRequests(id) > 0, qPrintable(QStringLiteral("no stream request for %1").arg(id)), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), id, waitMs);
        QVERIFY(m_screen.waitUntilPlaying());
    }

    [[nodiscard]] QString shownText(const QString &name) const
    {
        QQuickItem *item = m_screen.shown(name);
        return item ? item->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        ScreenTimings::current().channelNumberEntry = std::chrono::milliseconds(400);
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        QVERIFY(!state()->tvFocus().isTvMode());
        QVERIFY(m_screen.showTab(0));
        QVERIFY(list().size() > 12);
    }

    void cleanup()
    {
        m_screen.stopWhatPlays();
        m_demo.clearRequestLog();
    }

    // Page Down and Page Up play the next and previous channel of the list, wrapping at both ends;
    // the list's focus follows the channel.
    void pageKeysStepThroughTheList_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedRow");
        const int last = int(list().size()) - 1;
        QTest::newRow("down") << 3 << int(Qt::Key_PageDown) << 4;
        QTest::newRow("up") << 3 << int(Qt::Key_PageUp) << 2;
        QTest::newRow("down from the last wraps") << last << int(Qt::Key_PageDown) << 0;
        QTest::newRow("up from the first wraps") << 0 << int(Qt::Key_PageUp) << last;
        QTest::newRow("remote channel down") << 5 << int(Qt::Key_ChannelDown) << 6;
    }
    void pageKeysStepThroughTheList()
    {
        QFETCH(int, startRow);
        QFETCH(int, key);
        QFETCH(int, expectedRow);
        playRow(startRow);
        const int requestsBefore = streamRequests(idAt(expectedRow));
        press(Qt::Key(key));
        QTRY_VERIFY_WITH_TIMEOUT(streamRequests(idAt(expectedRow)) > requestsBefore, waitMs);
        expectPlaying(expectedRow);
        QCOMPARE(state()->tvFocus().index(), expectedRow);
    }

    // Digits build a channel number that plays after a pause or at once on Enter; a number past
    // the end of the list says so and plays nothing.
    void numberEntryPlaysThatChannel_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("one digit, after the pause") << QStringLiteral("3") << false << 2;
        QTest::newRow("two digits, after the pause") << QStringLiteral("12") << false << 11;
        QTest::newRow("enter takes it at once") << QStringLiteral("7") << true << 6;
    }
    void numberEntryPlaysThatChannel()
    {
        QFETCH(QString, digits);
        QFETCH(bool, enter);
        QFETCH(int, expectedRow);
        playRow(0);
        type(digits);
        QCOMPARE(shownText(QStringLiteral("channelNumberText")), digits);
        if (enter) {
            ScreenTimings::current().channelNumberEntry = std::chrono::seconds(30);
            press(Qt::Key_Return);
            ScreenTimings::current().channelNumberEntry = std::chrono::milliseconds(400);
        }
        expectPlaying(expectedRow);
        QTRY_VERIFY(!m_screen.shown(QStringLiteral("channelNumberOverlay")));
    }

    void numberPastTheEndPlaysNothing()
    {
        playRow(1);
        const int past = int(list().size()) + 1;
        m_demo.clearRequestLog();
        type(QString::number(past));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(QStringLiteral("channelNumberText")),
                                  QStringLiteral("Canal %1 não existe").arg(past), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("zap_missing_channel")));
        QTest::qWait(300);
        QCOMPARE(m_demo.requestLog().filter(QStringLiteral("/live/")).size(), 0);
        QCOMPARE(state()->playback().contentId(), idAt(1));
    }

    // Browsing movies while a channel plays leaves zapping on the channel list.
    void zapsThroughTheChannelsWhileMoviesAreShown()
    {
        playRow(3);
        const QString next = idAt(4);
        QVERIFY(m_screen.showTab(1));
        press(Qt::Key_PageDown);
        QTRY_VERIFY_WITH_TIMEOUT(streamRequests(next) > 0, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), next, waitMs);
        QVERIFY(m_screen.showTab(0));
    }

    // L plays the channel played before; pressed again, it goes back.
    void recallKeyGoesBackAndForth()
    {
        playRow(5);
        playRow(2);
        press(Qt::Key_L);
        expectPlaying(5);
        press(Qt::Key_L);
        expectPlaying(2);
    }

    // A channel that starts shows its number, name and the programme on air from the guide; the
    // info key shows it again after it went.
    void bannerShowsTheChannelAndWhatIsOnAir()
    {
        playRow(0);
        press(Qt::Key_PageDown);
        expectPlaying(1);
        QTRY_VERIFY(m_screen.shown(QStringLiteral("channelBanner")));
        QCOMPARE(shownText(QStringLiteral("channelBannerNumber")), QStringLiteral("2"));
        QCOMPARE(shownText(QStringLiteral("channelBannerName")), nameAt(1));
        const QVariantMap onAir = state()->guide()->currentProgramView(idAt(1));
        QTRY_VERIFY_WITH_TIMEOUT(!state()->guide()->currentProgramView(idAt(1)).isEmpty(), waitMs);
        QTRY_VERIFY(shownText(QStringLiteral("channelBannerOnAir"))
                        .contains(state()->guide()->currentProgramView(idAt(1)).value(QStringLiteral("title")).toString()));
        QVERIFY(m_app.screenshot(QStringLiteral("zap_banner_900x700")));
        // The guide panel beside it keeps its "AO VIVO" badge after its title, not over it.
        QQuickItem *title = m_screen.shown(QStringLiteral("guidePanelTitle"));
        QQuickItem *badge = m_screen.shown(QStringLiteral("guidePanelLiveBadge"));
        QVERIFY(title && badge);
        QTRY_VERIFY(badge->opacity() == 1 && badge->isVisible());
        QVERIFY(badge->mapToScene({0, 0}).x() >= title->mapToScene({title->width(), 0}).x());

        state()->zapper().banner()->hide();
        QVERIFY(!m_screen.shown(QStringLiteral("channelBanner")));
        press(Qt::Key_I);
        QTRY_VERIFY(m_screen.shown(QStringLiteral("channelBanner")));
    }

    // In full screen the keys zap the same way and the banner shows over the picture.
    void zapsInFullScreen()
    {
        playRow(8);
        state()->enterFullScreen();
        QTRY_VERIFY(m_screen.shown(QStringLiteral("fullScreenSlot")));
        press(Qt::Key_PageDown);
        expectPlaying(9);
        QTRY_VERIFY(m_screen.shown(QStringLiteral("channelBanner")));
        QVERIFY(m_app.screenshot(QStringLiteral("zap_banner_full_screen")));
        state()->exitFullScreen();
    }

    // In the portrait layout the banner fits inside the small player above the list.
    void bannerFitsThePortraitPlayer()
    {
        QVERIFY(m_screen.resize({600, 900}));
        playRow(0);
        press(Qt::Key_PageDown);
        expectPlaying(1);
        QQuickItem *banner = nullptr;
        QTRY_VERIFY((banner = m_screen.shown(QStringLiteral("channelBanner"))));
        QQuickItem *area = m_screen.shown(QStringLiteral("playerArea"));
        QVERIFY(area);
        const QRectF inArea = banner->mapRectToItem(area, banner->boundingRect());
        QVERIFY2(QRectF(0, 0, area->width(), area->height()).contains(inArea), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(inArea.x()).arg(inArea.y()).arg(inArea.width()).arg(inArea.height())));
        QVERIFY(inArea.height() < area->height() / 2);
        QVERIFY(m_app.screenshot(QStringLiteral("zap_banner_portrait_600x900")));
        QVERIFY(m_screen.resize({900, 700}));
    }

    // Digits typed into the search field are a search, not a channel number; with nothing live
    // playing the zapping keys do nothing.
    void digitsInTheSearchFieldAreASearch()
    {
        playRow(0);
        QQuickItem *search = m_screen.shown(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus();
        QTest::keyClick(m_screen.window(), Qt::Key_4, Qt::NoModifier);
        QTRY_COMPARE(state()->catalogue().searchText(), QStringLiteral("4"));
        QVERIFY(!state()->zapper().numberEntry()->isTyping());
        state()->catalogue().setSearchText(QString());
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");

        state()->stopPlayer();
        m_demo.clearRequestLog();
        press(Qt::Key_PageDown);
        type(QStringLiteral("2"));
        QTest::qWait(600);
        QCOMPARE(m_demo.requestLog().filter(QStringLiteral("/live/")).size(), 0);
        QVERIFY(state()->playback().contentId().isEmpty());
    }
};

QTEST_MAIN(TestChannelZapUi)
#include "tst_channel_zap_ui.moc"
