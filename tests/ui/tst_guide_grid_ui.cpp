// The guide grid from the user's side: the real window in TV mode on the Xvfb display, real libmpv,
// the demo provider's XMLTV guide and archive over loopback HTTP. Keys go to the window as a remote
// control's do; what plays is seen in the provider's request log.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screens/player/guide/guide_lane.h"
#include "screens/player/player_screen_state.h"
#include "services/guide_cache.h"
#include "widgets/video_player_widget.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
constexpr int archiveChannel = 3;    // the demo's channels 3, 6, 9, ... keep three days
constexpr int noArchiveChannel = 4;

} // namespace

class TestGuideGridUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;

    PlayerScreenState *state() const { return m_app.state(); }
    GuideGrid *grid() const { return state()->guide()->grid(); }
    QVariantMap selected() const { return grid()->selected(); }

    int rowOf(int channelId) const
    {
        for (int row = 0; row < grid()->rowCount(); ++row) {
            if (grid()->data(grid()->index(row), GuideGrid::ChannelIdRole).toString() == QString::number(channelId))
                return row;
        }
        return -1;
    }

    // Sent as events rather than through QTest, which knows no text for keys such as Guide.
    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QGuiApplication::sendEvent(m_app.window(), &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QGuiApplication::sendEvent(m_app.window(), &up);
        }
    }

    void openGridWithTheGuideKey()
    {
        QMetaObject::invokeMethod(findShownNamed(m_app.window(), QStringLiteral("playerScreen")), "takeKeyboardFocus");
        press(Qt::Key_Guide);
        QTRY_VERIFY(grid()->isOpen());
        QTRY_VERIFY(findShownNamed(m_app.window(), QStringLiteral("guideGridRows")));
    }

    // Moves the selection to the channel's row with the arrow keys, onto what is on air.
    void goToChannel(int channelId)
    {
        const int row = rowOf(channelId);
        QVERIFY(row >= 0);
        const int step = row - grid()->selectedRow();
        press(step > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(step));
        QCOMPARE(grid()->selectedRow(), row);
        press(Qt::Key_Home);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("now"));
    }

    // The lanes of the rows shown, which draw the rows' programmes.
    QList<GuideLane *> shownLanes() const
    {
        QList<GuideLane *> lanes;
        QList<QQuickItem *> pending{m_app.window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (auto *lane = qobject_cast<GuideLane *>(item); lane && lane->isVisible())
                lanes.append(lane);
            pending.append(item->childItems());
        }
        return lanes;
    }

    GuideLane *laneOfRow(int row) const
    {
        for (GuideLane *lane : shownLanes()) {
            if (lane->row() == row)
                return lane;
        }
        return nullptr;
    }

    void waitUntilPlaying()
    {
        QTRY_VERIFY_WITH_TIMEOUT(state()->playerKey()->currentWidget() && state()->playerKey()->currentWidget()->isInitialized(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->playback().isPreparing(), waitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        QDir(GuideCache::defaultFolder()).removeRecursively();
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo));
        QVERIFY(state()->tvFocus().isTvMode());
        state()->catalogue().changeTab(0);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 10, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(state()->guide()->fullGuide().has(QString::number(archiveChannel)), waitMs);
    }

    void cleanup()
    {
        grid()->close();
        QTRY_VERIFY(!findShownNamed(m_app.window(), QStringLiteral("guideGridRows")));
    }

    // The grid opens on the playing channel and its programme on air; the arrows move across
    // time and channels, and Home goes back to now.
    void opensOnThePlayingChannelAndMoves()
    {
        state()->handleItemTap(1);
        waitUntilPlaying();
        const QString playing = state()->playback().contentId();
        openGridWithTheGuideKey();
        QCOMPARE(grid()->data(grid()->index(grid()->selectedRow()), GuideGrid::ChannelIdRole).toString(), playing);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("now"));
        // The picture once the grid has faded in.
        QQuickItem *clock = findShownNamed(m_app.window(), QStringLiteral("guideGridClock"));
        QVERIFY(clock);
        const auto shownOpaque = [clock] {
            qreal opacity = 1;
            for (const QQuickItem *item = clock; item; item = item->parentItem())
                opacity *= item->opacity();
            return opacity > 0.999;
        };
        QTRY_VERIFY(shownOpaque());
        QSignalSpy frames(m_app.window(), &QQuickWindow::frameSwapped);
        QTRY_VERIFY(frames.count() > 2);
        QVERIFY(m_app.screenshot(QStringLiteral("guide_grid")));

        const qint64 onAirStart = selected().value("start").toLongLong();
        press(Qt::Key_Right, 2);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("future"));
        QVERIFY(selected().value("start").toLongLong() > onAirStart);
        const int row = grid()->selectedRow();
        press(Qt::Key_Down);
        QCOMPARE(grid()->selectedRow(), row + 1);
        // The next row's programme is the one at the same time, not the one on air.
        QCOMPARE(selected().value("state").toString(), QStringLiteral("future"));
        press(Qt::Key_Left, 4);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("past"));
        press(Qt::Key_Home);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("now"));
    }

    // Every row in view draws its programmes, and the selected row's lane follows the selection
    // across time and down the channels.
    void theRowsInViewDrawTheirProgrammes()
    {
        openGridWithTheGuideKey();
        QTRY_VERIFY(shownLanes().size() >= 5);
        for (GuideLane *lane : shownLanes())
            QTRY_VERIFY(lane->blockCount() > 0);
        press(Qt::Key_Right, 12);
        press(Qt::Key_Down, 12);
        const qint64 start = selected().value("start").toLongLong();
        QTRY_VERIFY(laneOfRow(grid()->selectedRow()));
        GuideLane *lane = laneOfRow(grid()->selectedRow());
        QTRY_VERIFY(lane->blockCount() > 0);
        QVERIFY(lane->viewStart() <= double(start));
        QVERIFY(double(start) < lane->viewStart() + lane->width() / lane->pixelsPerSecond());
    }

    // A click on a lane selects the programme under the pointer, in that row.
    void aClickSelectsTheProgrammeUnderThePointer()
    {
        openGridWithTheGuideKey();
        QTRY_VERIFY(laneOfRow(grid()->selectedRow() + 2));
        GuideLane *lane = laneOfRow(grid()->selectedRow() + 2);
        QTRY_VERIFY(lane->blockCount() > 0);
        const double x = lane->width() * 0.75;
        const qint64 at = qint64(lane->viewStart() + x / lane->pixelsPerSecond());
        QTest::mouseClick(m_app.window(), Qt::LeftButton, Qt::NoModifier, lane->mapToScene(QPointF(x, 20)).toPoint());
        QTRY_COMPARE(grid()->selectedRow(), lane->row());
        QVERIFY(selected().value("start").toLongLong() <= at);
        QVERIFY(at < selected().value("stop").toLongLong());
    }

    void enterOnAirPlaysTheChannel()
    {
        openGridWithTheGuideKey();
        goToChannel(noArchiveChannel);
        m_demo.clearRequestLog();
        press(Qt::Key_Return);
        QTRY_VERIFY(!grid()->isOpen());
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), QString::number(noArchiveChannel), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("/live/")) > 0, waitMs);
        QVERIFY(m_demo.requestLog().filter(QStringLiteral("/%1.ts").arg(noArchiveChannel)).size() > 0);
        QVERIFY(!state()->playback().isCatchup());
    }

    // A past programme of a channel with an archive plays from the archive, marked as past and with
    // a seek bar; without an archive nothing plays.
    void enterOnAPastProgrammePlaysItFromTheArchive()
    {
        openGridWithTheGuideKey();
        goToChannel(noArchiveChannel);
        press(Qt::Key_Left);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("past"));
        QCOMPARE(selected().value("catchup").toBool(), false);

        goToChannel(archiveChannel);
        press(Qt::Key_Left, 2);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("past"));
        QCOMPARE(selected().value("catchup").toBool(), true);
        const QString title = selected().value("title").toString();
        m_demo.clearRequestLog();
        press(Qt::Key_Return);
        QTRY_VERIFY(!grid()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("/timeshift/")) > 0, waitMs);
        QVERIFY(m_demo.requestLog().filter(QStringLiteral("/timeshift/")).first().contains(QStringLiteral("/%1.ts").arg(archiveChannel)));
        waitUntilPlaying();
        QVERIFY(state()->playback().isCatchup());
        QVERIFY(state()->playback().title().endsWith(title));
        QVERIFY(findShownNamed(m_app.window(), QStringLiteral("catchupBadge")));
        // Played as a movie is: the player offers its seek bar.
        QVERIFY(!state()->playerKey()->currentWidget()->isLive());
        QVERIFY(m_app.screenshot(QStringLiteral("guide_catchup_playing")));
    }

    void enterOnAComingProgrammeShowsItsDetails()
    {
        openGridWithTheGuideKey();
        press(Qt::Key_Right);
        QCOMPARE(selected().value("state").toString(), QStringLiteral("future"));
        press(Qt::Key_Return);
        QObject *details = findNamed(m_app.window(), QStringLiteral("guideGridDetails"));
        QVERIFY(details);
        QTRY_VERIFY(details->property("opened").toBool());
        QVERIFY(grid()->isOpen());
    }
};

QTEST_MAIN(TestGuideGridUi)
#include "tst_guide_grid_ui.moc"
