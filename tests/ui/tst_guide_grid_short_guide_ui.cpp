// The guide grid of a provider without a full guide: the demo provider serves no xmltv.php, so the
// only programmes are the short guides (get_short_epg) the screen fetched for its channel cards.
// Through the real window in TV mode on the Xvfb display, over loopback HTTP: the rows of those
// channels show their programmes, the selection reads them, and a row without any still says so.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/guide/guide_lane.h"
#include "screens/player/player_screen_state.h"
#include "services/guide_cache.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestGuideGridShortGuideUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    GuideGrid *grid() const { return state()->guide()->grid(); }

    [[nodiscard]] QString gridIdAt(int row) const
    {
        return grid()->data(grid()->index(row), GuideGrid::ChannelIdRole).toString();
    }
    [[nodiscard]] bool rowHasGuide(int row) const
    {
        return grid()->data(grid()->index(row), GuideGrid::HasGuideRole).toBool();
    }
    [[nodiscard]] GuideLane *laneOfRow(int row) const
    {
        QList<QQuickItem *> pending{m_app.window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (auto *lane = qobject_cast<GuideLane *>(item); lane && lane->isVisible() && lane->row() == row)
                return lane;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    void press(Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QGuiApplication::sendEvent(m_app.window(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QGuiApplication::sendEvent(m_app.window(), &up);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QDir(GuideCache::defaultFolder()).removeRecursively();
        QVERIFY(m_demo.start({QStringLiteral("--no-xmltv")}));
        QVERIFY(m_app.start(m_demo));
        QVERIFY(state()->tvFocus().isTvMode());
        QVERIFY(m_screen.showTab(0));
        // The short guides of the first channels, fetched for their cards.
        QTRY_VERIFY_WITH_TIMEOUT(state()->guide()->programsByChannel().size() >= 3, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(QStringLiteral("/xmltv.php")) > 0, waitMs);
        QVERIFY(!state()->guide()->fullGuide().has(QStringLiteral("1")));
    }

    // Each row of a channel with a short guide draws its programmes; the selection on it reads
    // the programme on air.
    void rowsShowTheShortGuide()
    {
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
        press(Qt::Key_Guide);
        QTRY_VERIFY(grid()->isOpen());
        QTRY_VERIFY(m_screen.shown(QStringLiteral("guideGridRows")));
        const auto &shortGuides = state()->guide()->programsByChannel();
        int withGuide = 0;
        for (int row = 0; row < 5; ++row) {
            if (!shortGuides.contains(gridIdAt(row)))
                continue;
            ++withGuide;
            QVERIFY2(rowHasGuide(row), qPrintable(gridIdAt(row)));
            GuideLane *lane = nullptr;
            QTRY_VERIFY((lane = laneOfRow(row)));
            QTRY_VERIFY(lane->blockCount() > 0);
        }
        QVERIFY(withGuide >= 3);
        QVERIFY(m_app.screenshot(QStringLiteral("guide_grid_short_guide")));

        QVERIFY(shortGuides.contains(gridIdAt(grid()->selectedRow())));
        const QVariantMap onAir = state()->guide()->currentProgramView(gridIdAt(grid()->selectedRow()));
        QCOMPARE(grid()->selected().value("state").toString(), QStringLiteral("now"));
        QCOMPARE(grid()->selected().value("title").toString(),
                 onAir.value(QStringLiteral("title")).toString());
        QTRY_COMPARE(m_screen.shown(QStringLiteral("guideGridSelectedTitle"))->property("text").toString(),
                     onAir.value(QStringLiteral("title")).toString());
    }

    // A channel without a short guide either keeps its "Sem guia" row.
    void aRowWithoutAnyGuideSaysSo()
    {
        const auto &shortGuides = state()->guide()->programsByChannel();
        int row = 0;
        while (row < grid()->rowCount() && shortGuides.contains(gridIdAt(row)))
            ++row;
        QVERIFY(row < grid()->rowCount());
        QVERIFY(!rowHasGuide(row));
    }
};

QTEST_MAIN(TestGuideGridShortGuideUi)
#include "tst_guide_grid_short_guide_ui.moc"
