// Faults a new user met in the catalogue and around it, tried through the real window with the
// mouse: a refresh while the provider is gone, the category counts, the details dialog, the portrait
// tabs, the stop control of the landscape layout and the channel numbers on the cards. Screenshots
// go to /work/screens.

#include "core/console_log.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"
#include "services/i_playlist_service.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// Refers to the QML module's plugin by name, so a static link keeps it and the module can be
// imported.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;
// What connectionIcon holds after a failed refresh; failedRefreshKeepsTheList also checks that it
// is not there beforehand.
const QString crossedOutCloud = QStringLiteral("\ue2c1");

} // namespace

// The tests share one demo provider and one window, opened in initTestCase, and cleanup only stops
// playback between them. A test therefore starts by choosing its own tab, or by closing the
// program and starting it again when it needs another window size, a clean request log or a
// provider of its own. Most steps click real items and then poll the screen state or the items
// until both agree.
class TestCatalogueFaultsUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    // Declared before m_screen, which keeps a reference to it, and after m_demo, so the program is
    // destroyed before the provider it talks to.
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    QQuickWindow *window() const { return m_screen.window(); }
    QQuickItem *shown(const QString &name) const { return m_screen.shown(name); }

    // The wait returns from this helper alone when it times out: the failure is recorded, but the
    // calling test goes on to its next check.
    void clickItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((item = shown(name)), waitMs);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item));
    }

    // Null while the list has not built that entry, so callers poll for it first. The call goes by
    // name through the meta-object, because the list's C++ class is not public.
    QQuickItem *categoryEntry(int index) const
    {
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(shown(QStringLiteral("categoryList")), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry),
                                  Q_ARG(int, index));
        return entry;
    }

    // The number an entry of the category list shows, or nothing.
    QString badgeOf(int index) const
    {
        // The text item can exist while its badge is hidden, so the parent's visibility decides
        // whether a number counts as shown.
        const auto *digits = qobject_cast<QQuickItem *>(findNamed(categoryEntry(index), QStringLiteral("countText")));
        return digits && digits->parentItem()->isVisible() ? digits->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
        // Wider than tall, which gives the landscape layout; tests that restart the program at
        // another size leave that window to the next one.
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
    }

    void cleanup() { m_screen.stopWhatPlays(); }

    // Every live channel and every movie names its category, so their categories' sizes are known
    // at once; series do not, so their categories show no number until opened.
    void countBadges_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("known");
        QTest::newRow("live channels") << 0 << true;
        QTest::newRow("movies") << 1 << true;
        QTest::newRow("series") << 2 << false;
    }

    // Reads a category's badge before opening it, opens it with a click, and compares the badge
    // with the number of items that arrived. Known counts must already match; unknown ones must be
    // empty first and filled in afterwards.
    void countBadges()
    {
        QFETCH(int, tab);
        QFETCH(bool, known);
        QVERIFY(m_screen.showTab(tab));
        // The provider's own categories come after the built-in entries: two of those on the live
        // tab, three on the others.
        const int firstProviderCategory = tab == 0 ? 2 : 3;
        QTRY_VERIFY_WITH_TIMEOUT(categoryEntry(firstProviderCategory), waitMs);
        // Entry 0 is the "all" category, which showTab has just loaded, so its badge must equal
        // the whole content count.
        QCOMPARE(badgeOf(0), QString::number(state()->catalogue().contentCount()));
        // Has to be read before the click, because opening the category is what makes an unknown
        // count known.
        const QString before = badgeOf(firstProviderCategory);
        // Movies are left out: they too have a known count and would be saved under the name of
        // the live picture.
        if (tab != 1)
            QVERIFY(m_app.screenshot(QStringLiteral("catalogue_count_badges_%1").arg(known ? "live" : "series")));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(categoryEntry(firstProviderCategory)));
        // Kept as a value, so the wait below can tell this category from the one that was on
        // screen before the click.
        const SelectedCategory chosen = state()->catalogue().categoryEntries().at(firstProviderCategory).category;
        // Its own fetch over: a load of all items may end in between.
        QTRY_VERIFY_WITH_TIMEOUT(state()->catalogue().selectedCategory() == chosen
                                     && !state()->catalogue().lists().loadingCategories.value(chosen.id), waitMs);
        const QString opened = QString::number(state()->catalogue().contentCount());
        QVERIFY(state()->catalogue().contentCount() > 0);
        // With 12 items, a live or movie category must have said "12" already, while a series
        // category must have said nothing and says "12" only in the next check.
        QCOMPARE(before, known ? opened : QString());
        QTRY_COMPARE_WITH_TIMEOUT(badgeOf(firstProviderCategory), opened, waitMs);
    }

    // The body is 500 wide: beside the 140-wide cover the synopsis takes the rest, not a narrow column.
    void detailsDialogBody()
    {
        QVERIFY(m_screen.showTab(1));
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = m_screen.listEntry(0)), waitMs);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(card));
        // The info button is part of the action bar for what plays, so the movie has to be running
        // first.
        QVERIFY(m_screen.waitUntilPlaying());
        clickItem(QStringLiteral("actionBarInfo"));
        QObject *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findNamed(window(), QStringLiteral("itemDetailsDialog"))), waitMs);
        // A popup is "opened" only once its enter transition has ended, so the widths below are
        // measured at rest.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), waitMs);
        const auto *body = qvariant_cast<QQuickItem *>(dialog->property("contentItem"));
        QCOMPARE(body->width(), 500.0);
        const QQuickItem *synopsis = shown(QStringLiteral("detailsDescription"));
        QVERIFY(!synopsis->property("text").toString().isEmpty());
        // The synopsis must be at least 332 wide; on failure the message gives the width it had.
        QVERIFY2(synopsis->width() >= 500 - 140 - 16 - 12, qPrintable(QString::number(synopsis->width())));
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_details_dialog")));
        clickItem(QStringLiteral("detailsCloseButton"));
        // Waits for the dialog to go, so that it can't take the clicks of the next test.
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(window(), QStringLiteral("itemDetailsDialog")), waitMs);
    }

    // The landscape desktop layout stops what plays with a click, as portrait's × does.
    void landscapeStopControl()
    {
        QVERIFY(m_screen.showTab(1));
        QQuickItem *card = nullptr;
        // The row is looked up by id on each poll, so the test does not depend on where the list
        // places this movie.
        QTRY_VERIFY_WITH_TIMEOUT((card = m_screen.listEntry(m_screen.rowOf(QString::number(DemoProvider::firstMovieId)))), waitMs);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(card));
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("landscapeStopButton")), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_landscape_stop_control")));
        clickItem(QStringLiteral("landscapeStopButton"));
        // An empty address is how the playback state says that nothing plays; the button must then
        // be gone as well.
        QTRY_VERIFY_WITH_TIMEOUT(state()->playback().videoUrl().isEmpty(), waitMs);
        QVERIFY(!shown(QStringLiteral("landscapeStopButton")));
    }

    // A live card shows the number that, typed, plays its channel.
    void channelNumbersOnCards()
    {
        QVERIFY(m_screen.showTab(0));
        // Index 2 is the first provider category of the live tab, as in countBadges.
        state()->catalogue().chooseCategory(2);
        // More than three items are needed, because the test uses rows 0 and 3.
        QTRY_VERIFY_WITH_TIMEOUT(state()->catalogue().selectedCategory().kind == SelectedCategory::Kind::Provider
                                     && state()->catalogue().contentCount() > 3, waitMs);
        // The cards of that category, not those of the list before.
        const QString firstName = _getContentName(state()->catalogue().contentModel()->content().at(0));
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.listEntry(0) && findShownNamed(m_screen.listEntry(0), QStringLiteral("cardTitle"))
                                     && findShownNamed(m_screen.listEntry(0), QStringLiteral("cardTitle"))->property("text") == firstName,
                                 waitMs);
        // A list builds cards only for rows in or near view, so row 3 needs a wait of its own.
        QQuickItem *target = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((target = m_screen.listEntry(3)), waitMs);
        for (int row : {0, 3}) {
            const QQuickItem *number = findShownNamed(m_screen.listEntry(row), QStringLiteral("channelNumber"));
            QVERIFY(number);
            // Numbers start at 1: row 0 shows "1" and row 3 shows "4".
            QCOMPARE(number->property("text").toString(), QString::number(row + 1));
        }
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_channel_numbers")));

        const QString wanted = _getContentId(state()->catalogue().contentModel()->content().at(3));
        const QString typed = findShownNamed(target, QStringLiteral("channelNumber"))->property("text").toString();
        // Playback begins on row 0, a different channel from the wanted one, so only the typed
        // number can bring the wanted id about.
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(m_screen.listEntry(0)));
        QVERIFY(m_screen.waitUntilPlaying());
        // Digit keys follow each other in Qt::Key, so "4" becomes Key_0 + 4, which is Key_4.
        // Return then confirms the number.
        for (const QChar digit : typed)
            QTest::keyClick(window(), Qt::Key(Qt::Key_0 + digit.digitValue()));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().contentId(), wanted, waitMs);
    }

    // At start the portrait tab bar marks "Ao Vivo", the tab shown, and follows a tab chosen later.
    void portraitTabIndicator()
    {
        m_app.close();
        // Taller than wide, which brings up the portrait layout. The next test starts the program
        // again at 900x700.
        QVERIFY(m_app.start(m_demo, QStringLiteral("600x900")));
        QQuickItem *tabs = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tabs = shown(QStringLiteral("portraitTabs"))), waitMs);
        // Whether the middle of the tab bar's highlight lies within the given tab's button. Both
        // are mapped to the scene first, as they have different parents: a button from 200 to 400
        // accepts a middle of 300. Missing or hidden items give false, so the callers' polling
        // simply tries again.
        const auto indicatorUnder = [&](int tab) {
            const auto *view = qvariant_cast<QQuickItem *>(tabs->property("contentItem"));
            const auto *indicator = view ? qvariant_cast<QQuickItem *>(view->property("highlightItem")) : nullptr;
            const QQuickItem *button = shown(QStringLiteral("portraitTab%1").arg(tab));
            if (!indicator || !button || !indicator->isVisible())
                return false;
            const QPointF at = indicator->mapToScene(QPointF(indicator->width() / 2, 0));
            const QPointF left = button->mapToScene(QPointF(0, 0));
            return at.x() > left.x() && at.x() < left.x() + button->width();
        };
        QTRY_VERIFY_WITH_TIMEOUT(indicatorUnder(0), 3000);
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_portrait_tabs_start")));
        clickItem(QStringLiteral("portraitTab2"));
        QTRY_COMPARE_WITH_TIMEOUT(state()->catalogue().currentTab(), 2, waitMs);
        // The current tab can change before the highlight has finished sliding, hence a second
        // wait for its position.
        QTRY_VERIFY_WITH_TIMEOUT(indicatorUnder(2), 3000);
        clickItem(QStringLiteral("portraitTab0"));
        QTRY_VERIFY_WITH_TIMEOUT(indicatorUnder(0), 3000);
    }

    // The connection test's answer also gives the server's zone for archive addresses: after the
    // saved login, one account request (the login screen's check made the other) and none more
    // for the guide.
    void oneAccountRequestFromStartToGuide()
    {
        m_app.close();
        // Cleared after the old program has closed and before the new one starts, so the count
        // below covers this start alone.
        m_demo.clearRequestLog();
        // Must listen before the start, or the guide's line could be written before anyone records
        // it.
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        QVERIFY(m_app.start(m_demo, QStringLiteral("900x700")));
        // Logged once the guide sources are known.
        const auto guideStarted = [&log] {
            return std::any_of(log.begin(), log.end(), [](const QList<QVariant> &line) {
                return line.at(0).toString().startsWith(QStringLiteral("📺 Carregando guia completo"));
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(guideStarted(), waitMs);
        QCOMPARE(m_demo.requestLog().count(QStringLiteral("GET /player_api.php")), 1);

        const ChannelList channels = state()->liveChannels();
        // Only a channel with archive days has a past to ask for; without one in the demo list the
        // test fails here.
        const auto archived = std::find_if(channels.begin(), channels.end(), [](const Channel &channel) { return channel.archiveDays > 0; });
        QVERIFY(archived != channels.end());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Half an hour of programme that began an hour ago and ended thirty minutes ago.
        const CatchupWindow window{now.addSecs(-3600), now.addSecs(-1800), now};
        // The address must carry the server's local time: at UTC-3, a start of 14:00 UTC is
        // written as 11-00, so an address left in UTC would not match.
        const QString start = window.start.toTimeZone(QTimeZone("America/Sao_Paulo")).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
        // The slashes on both sides make the start time match as a whole path segment.
        QVERIFY(state()->playlistService()->generateCatchupUrl(*archived, window).contains(u'/' + start + u'/'));
    }

    // New categories reset the lists: the category on screen comes back rather than an empty list.
    void refreshShowsTheChosenCategoryAgain()
    {
        QVERIFY(m_screen.showTab(1));
        // On the movies tab index 3 is the first provider category, so a fall back to the "all"
        // entry would show up in the kind checked below.
        state()->catalogue().chooseCategory(3);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0, waitMs);
        const int shownBefore = state()->catalogue().contentCount();
        clickItem(QStringLiteral("refreshButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!state()->isLoading() && !state()->catalogue().isLoadingContent(), waitMs);
        QVERIFY(state()->errorMessage().isEmpty());
        QCOMPARE(state()->catalogue().selectedCategory().kind, SelectedCategory::Kind::Provider);
        // The category's list is fetched again after the refresh, so the same number of items has
        // to come back, and then a card for the first.
        QTRY_COMPARE_WITH_TIMEOUT(state()->catalogue().contentCount(), shownBefore, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.listEntry(0), waitMs);
    }

    // Last: it stops a provider of its own and leaves the window on it.
    void failedRefreshKeepsTheList_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("category");
        // One case for a list fetched for a single category, one for the list of all items of a
        // tab.
        QTest::newRow("a movie category") << 1 << 3;
        QTest::newRow("all live channels") << 0 << 0;
    }

    void failedRefreshKeepsTheList()
    {
        QFETCH(int, tab);
        QFETCH(int, category);
        // Held by pointer because it is destroyed halfway through the test; m_demo keeps running
        // for the others.
        auto provider = std::make_unique<DemoProvider>();
        QVERIFY(provider->start());
        m_app.close();
        QVERIFY(m_app.start(*provider, QStringLiteral("900x700")));
        QVERIFY(m_screen.showTab(tab));
        state()->catalogue().chooseCategory(category);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0, waitMs);
        const int shownBefore = state()->catalogue().contentCount();
        QVERIFY(shownBefore > 0);
        // The icon must be a different one while the provider answers, or the last check would
        // prove nothing.
        QVERIFY(shown(QStringLiteral("connectionIcon"))->property("icon").toString() != crossedOutCloud);

        // From here on the provider is gone, so the refresh cannot succeed and the error with its
        // retry button comes up.
        provider.reset();
        clickItem(QStringLiteral("refreshButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("retryButton")), waitMs);
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_failed_refresh_error")));
        // Leaves the error without retrying. The list from before the refresh must then be back in
        // the state, in the cards and in the counter alike, for example "40 itens" for 40 items.
        clickItem(QStringLiteral("backButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("contentList")), waitMs);
        QCOMPARE(state()->catalogue().contentCount(), shownBefore);
        QVERIFY(m_screen.listEntry(0));
        QCOMPARE(shown(QStringLiteral("itemCounter"))->property("text").toString(),
                 QStringLiteral("%1 itens").arg(shownBefore));
        // The list is back but the provider is not, so the icon has to go on saying so.
        QCOMPARE(shown(QStringLiteral("connectionIcon"))->property("icon").toString(), crossedOutCloud);
        QVERIFY(m_app.screenshot(QStringLiteral("catalogue_failed_refresh_kept_list")));
    }
};

// Qt Test runs the slots in the order they are declared, so the test that ends on a destroyed
// provider has to stay the last one.
QTEST_MAIN(TestCatalogueFaultsUi)
#include "tst_catalogue_faults_ui.moc"
