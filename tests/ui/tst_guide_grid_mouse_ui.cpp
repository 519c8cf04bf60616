// The guide grid with the mouse, through the real window in the desktop layout (900x700): clicks
// come from the X server (xdotool), as a desktop user's do. The grid opens from its button in the
// top bar; once it is closed, the next click acts on what is under the pointer, whether the grid
// was closed with Escape or with its ×; a programme still to come opens its details, closed by
// "Fechar".

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"

#include <QProcess>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestGuideGridMouseUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    GuideGrid *grid() const { return state()->guide()->grid(); }
    QQuickWindow *window() const { return m_screen.window(); }

    [[nodiscard]] QString idAt(int row) const
    {
        return _getContentId(state()->catalogue().contentModel()->content().at(row));
    }

    void xdotool(const QStringList &arguments)
    {
        QProcess run;
        run.start(QStringLiteral("xdotool"), arguments);
        QVERIFY(run.waitForFinished(waitMs));
        QCOMPARE(run.exitCode(), 0);
    }
    // The pointer to a point of the window, in window coordinates.
    void pointAt(QPoint at)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window()->winId()),
                 QString::number(at.x()), QString::number(at.y())});
    }
    void clickHere(Qt::MouseButton button = Qt::LeftButton)
    {
        xdotool(
            {QStringLiteral("click"), button == Qt::RightButton ? QStringLiteral("3") : QStringLiteral("1")});
    }
    void clickOn(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = m_screen.shown(name)));
        pointAt(centreOf(item));
        clickHere();
    }

    void openGridByItsButton()
    {
        clickOn(QStringLiteral("guideButton"));
        QTRY_VERIFY(grid()->isOpen());
        QTRY_VERIFY(m_screen.shown(QStringLiteral("guideGridRows")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        QVERIFY(!state()->tvFocus().isTvMode());
        QVERIFY(m_screen.showTab(0));
        xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window()->winId())});
    }

    void cleanup()
    {
        grid()->close();
        state()->actions()->closeMenu();
        QTRY_VERIFY(!m_screen.shown(QStringLiteral("guideGridRows")));
        QTRY_VERIFY(!dialogShown(window(), QStringLiteral("itemMenuSheet")));
        m_screen.stopWhatPlays();
    }

    // The grid opens from its button and closes while the pointer still rests there; the pointer
    // then goes to a card and clicks at once: the click plays the card (left) or opens its menu
    // (right), the first time.
    void theFirstClickAfterClosingActs_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("Escape, left click") << true << Qt::LeftButton;
        QTest::newRow("Escape, right click") << true << Qt::RightButton;
        QTest::newRow("the ×, left click") << false << Qt::LeftButton;
    }
    void theFirstClickAfterClosingActs()
    {
        QFETCH(bool, byEscape);
        QFETCH(Qt::MouseButton, button);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = m_screen.listEntry(2)));
        const QPoint onCard = centreOf(card);
        openGridByItsButton();
        if (byEscape)
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        else
            clickOn(QStringLiteral("guideGridClose"));
        QTRY_VERIFY(!grid()->isOpen());
        QTRY_VERIFY(!m_screen.shown(QStringLiteral("guideGridRows")));
        QTest::qWait(300);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window()->winId()),
                 QString::number(onCard.x()), QString::number(onCard.y()), QStringLiteral("click"),
                 button == Qt::RightButton ? QStringLiteral("3") : QStringLiteral("1")});
        if (button == Qt::LeftButton)
            QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), idAt(2), waitMs);
        else
            QTRY_VERIFY(state()->actions()->menuOpen());
    }

    // Enter on a programme to come shows it in full; "Fechar" closes it.
    void detailsOfAComingProgrammeCloseWithFechar()
    {
        openGridByItsButton();
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(grid()->selected().value("state").toString(), QStringLiteral("future"));
        QTest::keyClick(window(), Qt::Key_Return);
        QObject *details = findNamed(window(), QStringLiteral("guideGridDetails"));
        QVERIFY(details);
        QTRY_VERIFY(details->property("opened").toBool());
        QQuickItem *close = m_screen.shown(QStringLiteral("guideGridDetailsClose"));
        QVERIFY(close);
        QCOMPARE(close->property("text").toString(), QStringLiteral("Fechar"));
        QVERIFY(m_app.screenshot(QStringLiteral("guide_grid_details_fechar")));
        clickOn(QStringLiteral("guideGridDetailsClose"));
        QTRY_VERIFY(!details->property("visible").toBool());
        QVERIFY(grid()->isOpen());
    }
};

QTEST_MAIN(TestGuideGridMouseUi)
#include "tst_guide_grid_mouse_ui.moc"
