// What the information column describes after a zap, through the real window in the desktop layout
// (900x700): the guide panel and the action bar follow the channel that now plays, whatever
// started it (the page keys, a typed number, L, Enter in the guide grid, a past programme of the
// grid, the desktop's media controls), and the play button then takes that channel to full screen
// instead of starting the entry focused before. The list's focused entry moves to the channel and
// the list scrolls to it; a channel the list shown does not hold stands in until the focus moves.
// What plays is checked by the stream requests the demo provider saw.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "mpris_client.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
constexpr int archiveChannel = 3; // the demo's channels 3, 6, 9, ... keep three days

enum class Zap
{
    PageDown,
    PageUp,
    Number,
    Recall,
    GridEnter,
    GridCatchup,
    MediaNext
};

// The texts an item and its visible children show.
QStringList shownTexts(const QQuickItem *item)
{
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    if (const QVariant text = item->property("text"); text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (const QQuickItem *child : item->childItems())
        texts << shownTexts(child);
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Zap)

class TestZapColumnUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};
    MprisClient m_client;

    PlayerScreenState *state() const { return m_screen.state(); }
    GuideGrid *grid() const { return state()->guide()->grid(); }
    QQuickWindow *window() const { return m_screen.window(); }

    [[nodiscard]] const CurrentContent &list() const
    {
        return state()->catalogue().contentModel()->content();
    }
    [[nodiscard]] QString idAt(int row) const { return _getContentId(list().at(row)); }
    [[nodiscard]] QString nameAt(int row) const { return _getContentName(list().at(row)); }
    [[nodiscard]] int streamRequests(const QString &id) const
    {
        return m_demo.requestLog()
            .filter(QStringLiteral("/live/"))
            .filter(QStringLiteral("/%1.ts").arg(id))
            .size();
    }
    [[nodiscard]] int gridRowOf(const QString &id) const
    {
        for (int row = 0; row < grid()->rowCount(); ++row) {
            if (grid()->data(grid()->index(row), GuideGrid::ChannelIdRole).toString() == id)
                return row;
        }
        return -1;
    }

    void playRow(int row)
    {
        state()->handleItemTap(row);
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(state()->playback().contentId(), idAt(row));
        QMetaObject::invokeMethod(m_screen.shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
    }

    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QTest::sendKeyEvent(QTest::Press, window(), key, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window(), key, QString(), Qt::NoModifier);
        }
    }

    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = m_screen.shown(name)));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item));
    }

    // Opens the guide grid with its button and moves its selection to the channel's row, onto the
    // programme on air and then `back` programmes before it.
    void chooseInGrid(const QString &channelId, int back)
    {
        click(QStringLiteral("guideButton"));
        QTRY_VERIFY(grid()->isOpen());
        QTRY_VERIFY(m_screen.shown(QStringLiteral("guideGridRows")));
        const int row = gridRowOf(channelId);
        QVERIFY(row >= 0);
        const int step = row - grid()->selectedRow();
        press(step > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(step));
        QCOMPARE(grid()->selectedRow(), row);
        press(Qt::Key_Home);
        press(Qt::Key_Left, back);
    }

    // Starts the channel at `targetRow` the way the zap names, from the channel that plays.
    void zapTo(Zap zap, int targetRow)
    {
        switch (zap) {
        case Zap::PageDown:
            press(Qt::Key_PageDown);
            break;
        case Zap::PageUp:
            press(Qt::Key_PageUp);
            break;
        case Zap::Number:
            for (const QChar digit : QString::number(targetRow + 1))
                press(Qt::Key(Qt::Key_0 + digit.digitValue()));
            press(Qt::Key_Return);
            break;
        case Zap::Recall:
            press(Qt::Key_L);
            break;
        case Zap::GridEnter:
        case Zap::GridCatchup:
            chooseInGrid(idAt(targetRow), zap == Zap::GridEnter ? 0 : 2);
            QCOMPARE(grid()->selected().value("catchup").toBool(), zap == Zap::GridCatchup);
            press(Qt::Key_Return);
            // Gone from the window, as the user sees it before clicking on.
            QTRY_VERIFY(!m_screen.shown(QStringLiteral("guideGridRows")));
            break;
        case Zap::MediaNext:
            QVERIFY(m_client.call(QStringLiteral("Next")).type() == QDBusMessage::ReplyMessage);
            break;
        }
    }

    // The guide panel and the action bar describe this channel: its programme on air and its name.
    void expectColumnDescribes(const QString &id, const QString &name)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!state()->guide()->currentProgramView(id).isEmpty(), waitMs);
        const QString onAir =
            state()->guide()->currentProgramView(id).value(QStringLiteral("title")).toString();
        QTRY_VERIFY2(
            shownTexts(m_screen.shown(QStringLiteral("informationEpg"))).contains(onAir),
            qPrintable(
                shownTexts(m_screen.shown(QStringLiteral("informationEpg"))).join(QStringLiteral(" | "))));
        QTRY_COMPARE(m_screen.shown(QStringLiteral("actionBarTitle"))->property("text").toString(), name);
    }

    // The play button takes what plays to full screen and starts nothing else.
    void expectPlayButtonKeeps(const QString &id, const QString &before)
    {
        const int requestsBefore = streamRequests(before);
        click(QStringLiteral("actionBarPlay"));
        QTRY_VERIFY(state()->fullScreen().isFullScreen());
        QCOMPARE(state()->playback().contentId(), id);
        QTest::qWait(200);
        QCOMPARE(streamRequests(before), requestsBefore);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        QVERIFY(!state()->tvFocus().isTvMode());
        QVERIFY(m_screen.showTab(0));
        QVERIFY(list().size() > 12);
        QTRY_VERIFY_WITH_TIMEOUT(state()->guide()->fullGuide().has(QString::number(archiveChannel)), waitMs);
    }

    void cleanup()
    {
        grid()->close();
        m_screen.stopWhatPlays();
        QVERIFY(m_screen.showTab(0));
        m_demo.clearRequestLog();
    }

    void columnFollowsTheZappedChannel_data()
    {
        QTest::addColumn<Zap>("zap");
        QTest::addColumn<int>("earlierRow"); // played before the start, for L; -1 for none
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("targetRow");
        const int archiveRow = m_screen.rowOf(QString::number(archiveChannel));
        QTest::newRow("Page Down") << Zap::PageDown << -1 << 3 << 4;
        QTest::newRow("Page Up") << Zap::PageUp << -1 << 3 << 2;
        QTest::newRow("a typed number, out of view") << Zap::Number << -1 << 0 << 11;
        QTest::newRow("L, back to the channel before") << Zap::Recall << 5 << 1 << 5;
        QTest::newRow("Enter in the guide grid") << Zap::GridEnter << -1 << 4 << 6;
        QTest::newRow("a past programme of the guide grid") << Zap::GridCatchup << -1 << 6 << archiveRow;
        QTest::newRow("Next of the desktop's media controls") << Zap::MediaNext << -1 << 7 << 8;
    }
    void columnFollowsTheZappedChannel()
    {
        QFETCH(Zap, zap);
        QFETCH(int, earlierRow);
        QFETCH(int, startRow);
        QFETCH(int, targetRow);
        if (earlierRow >= 0)
            playRow(earlierRow);
        playRow(startRow);
        expectColumnDescribes(idAt(startRow), nameAt(startRow));
        const QString target = idAt(targetRow);
        zapTo(zap, targetRow);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), target, waitMs);
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(state()->playback().isCatchup(), zap == Zap::GridCatchup);

        expectColumnDescribes(target, nameAt(targetRow));
        QCOMPARE(state()->tvFocus().index(), targetRow);
        // The list scrolled to the channel.
        QQuickItem *view = m_screen.shown(QStringLiteral("contentList"));
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = m_screen.listEntry(targetRow)));
        QTRY_VERIFY(entry->mapToItem(view, QPointF(0, 0)).y() >= 0 &&
                    entry->mapToItem(view, QPointF(0, entry->height())).y() <= view->height());
        if (zap == Zap::Number)
            QVERIFY(m_app.screenshot(QStringLiteral("zap_column_after_number")));
        expectPlayButtonKeeps(target, idAt(startRow));
    }

    // Zapping while the movies are shown: the channel is in no shown row, so the column describes
    // it until a movie is chosen.
    void aChannelOutsideTheListStandsInUntilTheFocusMoves()
    {
        playRow(3);
        const QString next = idAt(4);
        const QString nextName = nameAt(4);
        QVERIFY(m_screen.showTab(1));
        const int focusIndex = state()->tvFocus().index();
        press(Qt::Key_PageDown);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), next, waitMs);
        QVERIFY(m_screen.waitUntilPlaying());
        expectColumnDescribes(next, nextName);
        QCOMPARE(state()->tvFocus().index(), focusIndex);
        QVERIFY(m_app.screenshot(QStringLiteral("zap_column_outside_list")));

        QQuickItem *movie = nullptr;
        QTRY_VERIFY((movie = m_screen.listEntry(2)));
        const QString movieName = nameAt(2);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(movie));
        QTRY_COMPARE(m_screen.shown(QStringLiteral("actionBarTitle"))->property("text").toString(),
                     movieName);
    }
};

QTEST_MAIN(TestZapColumnUi)
#include "tst_zap_column_ui.moc"
