// Faults a new user met on the main screen, tried through the real window with the mouse and keys:
// clicks that pass through dialogs, button texts, the portrait views, the programme on air, the
// playing series across tab changes, resuming a finished movie, failed streams, full screen aspect,
// focus after a stop and the continue rows of episodes. Screenshots go to /work/screens.

#include "core/console_log.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "screen_driver.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/guide/epg_guide.h"
#include "screens/player/tv/focus_area.h"
#include "screens/player/tv/tv_focus.h"
#include "screens/player/series/episode_chooser.h"
#include "widgets/video_player_widget.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>


// Starts one main screen and one demo provider, then runs all the tests on them in turn. Each test
// picks its own tab, and a window size where that matters, acts by mouse clicks or by calls on the
// screen's state, and polls with QTRY checks because loading, playback and fades finish later in
// the event loop. The checks read the shown items, the state, the console lines and the provider's
// request counts. Cleanup stops playback and restores the window after each row, but lists and
// stored entries carry over, so tests compare with counts taken beforehand or undo what they
// changed.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// For steps that depend on the provider or on the player. The QTRY checks without a limit keep Qt
// Test's default of five seconds.
constexpr int waitMs = 20000;

// Visible texts under an item that read exactly this.
int shownTexts(QQuickItem *root, const QString &text)
{
    // Walks the tree depth first and stops at a hidden child, so nothing below it counts. It
    // returns a number so that callers can ask for exactly one or for none. A control and the
    // label inside it count as two when both carry the text.
    int found = 0;
    // An item without a text property gives an empty string here, so the text asked for must not
    // be empty.
    if (root->isVisible() && root->property("text").toString() == text)
        ++found;
    for (QQuickItem *child : root->childItems()) {
        if (child->isVisible())
            found += shownTexts(child, text);
    }
    return found;
}

// Compares just the beginning, because the rest of a console line can vary with the item. It sees
// no lines written before the spy was created.
bool logged(const QSignalSpy &log, const QString &start)
{
    for (const auto &call : log) {
        if (call.at(0).toString().startsWith(start))
            return true;
    }
    return false;
}

} // namespace

class TestScreenFaultsUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    // Takes the provider at start, so m_demo is declared before it and is destroyed after it.
    MainScreenApp m_app;

    // Initialised from m_app, so it must stay declared below it: members are built in the order of
    // declaration.
    ScreenDriver m_screen{m_app};

    PlayerScreenState *state() const { return m_screen.state(); }
    QQuickWindow *window() const { return m_screen.window(); }
    // Ask for it again after each stop or start instead of keeping the pointer: the tests wait for
    // it to become null once playback has stopped.
    VideoPlayerWidget *player() const { return m_screen.player(); }
    QQuickItem *shown(const QString &name) const { return m_screen.shown(name); }

    void clickItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        // The assignment is part of the retried condition, so the lookup is repeated and an item
        // created a moment later is still found. The inner parentheses mark the assignment as
        // intended.
        QTRY_VERIFY((item = shown(name)));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item));
    }

    // Opens one of the dialogs over the content list and waits until it has finished opening.
    void openDialog(const QString &dialog)
    {
        // Opening goes straight through the state, so the mouse is used for the closing click
        // alone. Any name not listed here ends in the resume question.
        if (dialog == QStringLiteral("episodeChooser")) {
            // Uses the first series of the loaded lists, so the series must have arrived and there
            // must be at least one.
            state()->series()._playSeriesContent(state()->catalogue().lists().allContentByType.value(ContentType::Series).itemsOf<SeriesItem>().first());
        } else if (dialog == QStringLiteral("itemDetailsDialog")) {
            state()->actions()->showFocusedInfo();
        } else if (dialog == QStringLiteral("itemMenuSheet")) {
            state()->actions()->showItemMenu(0);
        } else if (dialog == QStringLiteral("epgDialog")) {
            state()->guide()->showEpgDialog(QStringLiteral("1"), QStringLiteral("Canal"));
        } else {
            // Both answers do nothing, so choosing one starts no playback and the test sees the
            // dialog's closing alone.
            state()->_showContinueDialog({QStringLiteral("Filme"), std::chrono::seconds(30), [] {}, [] {}});
        }
        QObject *popup = nullptr;
        QTRY_VERIFY((popup = findNamed(window(), dialog)));
        // A popup's "opened" turns true after its opening transition has ended, so a click that
        // follows meets the controls at their final place.
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), waitMs);
    }

    // Clicks the control of the dialog that closes it (an episode row for the chooser).
    void clickClosingControl(const QString &dialog)
    {
        if (dialog != QStringLiteral("episodeChooser"))
            return clickItem(closingControls().value(dialog));
        QQuickItem *episodes = nullptr;
        QTRY_VERIFY((episodes = shown(QStringLiteral("episodeList"))));
        QQuickItem *row = nullptr;
        // The list view has no public C++ class, so its method is called by name. It gives null
        // until the row has been created, and the "&& row" makes the check try again in that case.
        QTRY_VERIFY(QMetaObject::invokeMethod(episodes, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0)) && row);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(row));
    }

    // The dialogs, each with the tab whose list it opens over.
    static void addDialogRows(bool withGuideDialog)
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("episode chooser") << 2 << "episodeChooser";
        QTest::newRow("details") << 1 << "itemDetailsDialog";
        QTest::newRow("item menu") << 1 << "itemMenuSheet";
        if (withGuideDialog)
            QTest::newRow("guide") << 0 << "epgDialog";
        QTest::newRow("resume question") << 1 << "continueDialog";
    }

    // The chooser is left out because an episode row closes it. Another dialog added to the click
    // test needs an entry here or its own branch in clickClosingControl.
    static QHash<QString, QString> closingControls()
    {
        return {{QStringLiteral("itemDetailsDialog"), QStringLiteral("detailsCloseButton")},
                {QStringLiteral("itemMenuSheet"), QStringLiteral("itemMenuFavorite")},
                {QStringLiteral("epgDialog"), QStringLiteral("epgDialogClose")},
                {QStringLiteral("continueDialog"), QStringLiteral("continueButton")}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        // Changed in the shared timings before the screen starts, so the 300 ms apply from its
        // first playback.
        ScreenTimings::current().positionSaving = std::chrono::milliseconds(300);
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo));
    }

    // Runs after each data row, also after a failed one. It closes no dialog, so a test that opens
    // one has to see it closed.
    void cleanup()
    {
        m_screen.stopWhatPlays();
        QVERIFY(m_screen.resize({1280, 720}));
    }

    // A click that closes a dialog never reaches the card under it, even when the card hears it
    // while the dialog fades out (as users saw with the episode chooser).
    void clicksStayInTheirDialog_data() { addDialogRows(true); }
    void clicksStayInTheirDialog()
    {
        QFETCH(int, tab);
        QFETCH(QString, dialog);
        QVERIFY(m_screen.resize({900, 700}));
        QVERIFY(m_screen.showTab(tab));
        openDialog(dialog);
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        clickClosingControl(dialog);
        QQuickItem *card = m_screen.listEntry(0);
        QVERIFY(card);
        QMetaObject::invokeMethod(card, "tapped", Q_ARG(int, 0));  // the click as the card underneath hears it
        QTest::qWait(300);
        QVERIFY(!logged(log, QStringLiteral("🎯 Clicado")));
        QVERIFY(!state()->episodeChooser()->isOpen());
    }

    // A dialog is built when it is first wanted and let go once it has closed, so a screen the user
    // only browses carries none of them. (The guide's dialog, opened by a request that names its
    // channel, is built with the screen.)
    void dialogsLiveOnlyWhileWanted_data() { addDialogRows(false); }
    void dialogsLiveOnlyWhileWanted()
    {
        QFETCH(int, tab);
        QFETCH(QString, dialog);
        QVERIFY(m_screen.showTab(tab));
        QVERIFY(!findNamed(window(), dialog));
        openDialog(dialog);
        clickClosingControl(dialog);
        QTRY_VERIFY(!findNamed(window(), dialog));
    }

    // Buttons show their texts as written ("Fechar", not Material's "FECHAR").
    void buttonTextsAsWritten_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("guide") << "epgDialog" << "epgDialogClose" << "Fechar";
        QTest::newRow("details") << "itemDetailsDialog" << "detailsCloseButton" << "Fechar";
        QTest::newRow("resume question") << "continueDialog" << "restartButton" << "Recomeçar";
    }
    void buttonTextsAsWritten()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QVERIFY(m_screen.showTab(1));
        openDialog(dialog);
        QQuickItem *shownButton = shown(button);
        QVERIFY(shownButton);
        QCOMPARE(shownButton->property("text").toString(), text);
        QCOMPARE(shownButton->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        clickItem(button);
        QTRY_VERIFY(!dialogShown(window(), dialog));
    }

    // Every channel with a guide tells what is on air: the cards after start-up and the panel of
    // a channel just tuned, without waiting for the guide's next tick.
    void programmeOnAirEverywhere()
    {
        QVERIFY(m_screen.showTab(0));
        const CurrentContent &content = state()->catalogue().contentModel()->content();
        // Limits the work to the first 20 rows. With 20 rows, the wait below is met once 17 of
        // them have programmes.
        const int rows = int(qMin<qsizetype>(content.size(), 20));
        EpgGuide *guide = state()->guide();
        const auto withGuide = [&] {
            int count = 0;
            for (int row = 0; row < rows; ++row)
                count += guide->programsView(_getContentId(content.at(row))).isEmpty() ? 0 : 1;
            return count;
        };
        QTRY_VERIFY_WITH_TIMEOUT(withGuide() >= rows - 3, waitMs);  // the demo has a few channels without one
        // Gives the cards a moment to take over the programmes that just arrived. Keep it short,
        // or a later regular update of the guide could hide a card that was not told.
        QTest::qWait(200);
        int cardsChecked = 0;
        for (int row = 0; row < rows; ++row) {
            const QString id = _getContentId(content.at(row));
            if (guide->programsView(id).isEmpty())
                continue;
            const QString title = guide->currentProgramView(id).value(QStringLiteral("title")).toString();
            // A channel that has programmes must also have a current one, so an empty title fails
            // with the channel's id.
            QVERIFY2(!title.isEmpty(), qPrintable(id));
            // Rows outside the view may have no card, and they are skipped. The count below then
            // requires at least three cards, so the test cannot pass without having looked at
            // some.
            if (QQuickItem *card = m_screen.listEntry(row); card && card->isVisible()) {
                QVERIFY2(shownTexts(card, title) > 0, qPrintable(title));
                ++cardsChecked;
            }
        }
        QVERIFY(cardsChecked > 2);

        state()->handleItemTap(1);
        QVERIFY(m_screen.waitUntilPlaying());
        QQuickItem *panel = shown(QStringLiteral("informationEpg"));
        QVERIFY(panel);
        const QString onAir = guide->currentProgramView(_getContentId(content.at(1))).value(QStringLiteral("title")).toString();
        // The two seconds are part of the check: the panel has to follow the tuning itself. The
        // placeholder is looked for afterwards, when the title is known to be there.
        QTRY_COMPARE_WITH_TIMEOUT(shownTexts(panel, onAir), 1, 2000);
        QCOMPARE(shownTexts(panel, QStringLiteral("Sem programa no ar")), 0);
    }

    // A tab change while an episode plays keeps its series: the episode's end marks it watched and
    // plays the next one, and its continue entry names the series.
    void tabChangeKeepsThePlayingSeries()
    {
        QVERIFY(m_screen.showTab(2));
        state()->series()._playSeriesContent(m_screen.seriesNamed(DemoProvider::autoPlaySeriesId));
        QTRY_VERIFY_WITH_TIMEOUT(state()->episodeChooser()->isOpen(), waitMs);
        state()->episodeChooser()->selectSeason(0);
        state()->episodeChooser()->playEpisode(0);
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY(!dialogShown(window(), QStringLiteral("episodeChooser")));
        QQuickItem *liveTab = shown(QStringLiteral("tab0"));
        QVERIFY(liveTab);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(liveTab));
        QTRY_COMPARE(state()->catalogue().currentTab(), 0);
        QVERIFY(state()->playback().currentSeries());
        QTRY_COMPARE_WITH_TIMEOUT(state()->playback().currentEpisode().value_or(Episode()).episodeNum, QStringLiteral("2"), waitMs);
        QVERIFY(state()->personalLists()._isWatched(
            QStringLiteral("series_%1_season_1_episode_1").arg(DemoProvider::autoPlaySeriesId)));
        const PersonalLists::EntryList continued = state()->personalLists().continueWatchingByType().value(ContentType::Series);
        QVERIFY(!continued.isEmpty());
        for (const PersonalLists::Entry &entry : continued)
            QVERIFY2(entry.contains("seriesId"), entry.dump().c_str());
    }

    // A movie left at its very end plays from the start when chosen from "Continuar".
    void movieWatchedToTheEndStartsOver()
    {
        QVERIFY(m_screen.showTab(1));
        const QString movieId = QString::number(DemoProvider::firstMovieId);
        // The row is negative while the movie is not in the list, so this also waits for the list
        // to fill.
        QTRY_VERIFY(m_screen.rowOf(movieId) >= 0);
        const ContentItem movie = state()->catalogue().contentModel()->content().at(m_screen.rowOf(movieId));
        state()->handleItemTap(m_screen.rowOf(movieId));
        QVERIFY(m_screen.waitUntilPlaying());
        // The length is known after the media has loaded. It is copied below because the player is
        // gone after the stop.
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->duration() > 35, waitMs);
        const double duration = player()->duration();
        state()->stopPlayer();
        QTRY_VERIFY(!player());
        // Stored after the stop, so a position saved during playback cannot replace it. The cast
        // drops the fraction before the multiplication: a movie of 60.7 seconds gives 58.7, then
        // 58, then 58000 ms.
        state()->personalLists()._saveToContinueWatching(movie, std::chrono::milliseconds(qint64(duration - 2) * 1000));

        QVERIFY(m_screen.chooseCategory(SelectedCategory::Kind::ContinueWatching));
        QTRY_VERIFY(m_screen.rowOf(movieId) >= 0);
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = m_screen.listEntry(m_screen.rowOf(movieId))));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(entry));
        QVERIFY(m_screen.waitUntilPlaying());
        // Proves that the stored position was really handed over, for example 58 against a bound
        // of 50 for a movie of 60 seconds. Without it, a lost entry would also start at zero and
        // pass.
        QVERIFY(state()->playback().startPositionSeconds() > duration - 10);
        QTest::qWait(1500);  // past the resume timer
        QVERIFY(player());
        QVERIFY(!player()->hasEnded());
        QVERIFY(player()->currentPosition() < 10);
    }

    // A stream that cannot play: its cause in Portuguese in the player area, the lists usable,
    // retry and choosing the item again both ask the provider again, and "Continuar" stays clean.
    void failedStreamStaysInThePlayerArea()
    {
        QVERIFY(m_screen.resize({900, 700}));
        QVERIFY(m_screen.showTab(1));
        const QString movieId = QString::number(DemoProvider::missingMediaMovieId);
        QTRY_VERIFY(m_screen.rowOf(movieId) >= 0);
        const QString request = QStringLiteral("/movie/%1.mp4").arg(movieId);
        // Earlier tests may have asked for the same movie, so each step compares with a count
        // taken just before it.
        const int before = m_demo.countRequests(request);
        QQuickItem *entry = m_screen.listEntry(m_screen.rowOf(movieId));
        QVERIFY(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(entry));
        QQuickItem *failure = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((failure = shown(QStringLiteral("playbackFailure"))), waitMs);
        QCOMPARE(state()->playback().failure(), QStringLiteral("Transmissão não encontrada no servidor (HTTP 404)"));
        QCOMPARE(shownTexts(failure, state()->playback().failure()), 1);
        // The failure belongs to the player area, so the screen's general error has to stay empty.
        QCOMPARE(state()->errorMessage(), QString());
        QVERIFY(shown(QStringLiteral("contentList")));
        QVERIFY(!state()->actions()->barPlaying());
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("playback_failure_900x700")));
        const int afterFirst = m_demo.countRequests(request);
        QVERIFY(afterFirst > before);

        clickItem(QStringLiteral("retryPlaybackButton"));
        // The new request is awaited before the failure, because the message of the previous
        // attempt may still be shown and would satisfy that check at once.
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(request) > afterFirst, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("playbackFailure")), waitMs);
        const int afterRetry = m_demo.countRequests(request);

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(m_screen.listEntry(m_screen.rowOf(movieId))));
        QTRY_VERIFY_WITH_TIMEOUT(m_demo.countRequests(request) > afterRetry, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("playbackFailure")), waitMs);
        // Choosing the failed item a second time has to be a new attempt, not a switch to full
        // screen.
        QVERIFY(!state()->fullScreen().isFullScreen());

        // An entry without a content id reads as an empty string here and so counts as another
        // movie.
        const auto continued = state()->personalLists().continueWatchingByType().value(ContentType::Movie);
        for (const auto &stored : continued)
            QVERIFY(stored.value("contentId", std::string()) != movieId.toStdString());
    }

    // Portrait cards of favourites carry the small red heart, for channels, movies and series.
    void portraitFavouritesShowTheirHeart_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("channel") << 0;
        QTest::newRow("movie") << 1;
        QTest::newRow("series") << 2;
    }
    void portraitFavouritesShowTheirHeart()
    {
        QFETCH(int, tab);
        QVERIFY(m_screen.resize({600, 900}));
        QVERIFY(m_screen.showTab(tab));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = m_screen.listEntry(1)) && card->isVisible());
        const ContentItem item = state()->catalogue().contentModel()->content().at(1);
        // The call toggles, so an item that is already a favourite would lose its heart without
        // this check.
        if (!state()->personalLists()._isFavorite(item))
            state()->personalLists()._toggleFavorite(item);
        // Once the picture has arrived, the heart is drawn over it.
        QQuickItem *thumbnail = nullptr;
        // Looks the card up anew on each try, since the list may replace it after the favourite
        // changes.
        QTRY_VERIFY((thumbnail = m_screen.listEntry(1) ? qobject_cast<QQuickItem *>(findNamed(m_screen.listEntry(1), QStringLiteral("contentThumbnail"))) : nullptr));
        QTRY_VERIFY_WITH_TIMEOUT(thumbnail->property("showsPicture").toBool(), waitMs);
        auto *badge = qobject_cast<QQuickItem *>(findNamed(m_screen.listEntry(1), QStringLiteral("favoriteBadge")));
        QVERIFY(badge);
        QTRY_VERIFY(badge->isVisible());
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("portrait_favourite_%1").arg(tab)));
        // Removes the mark, so the item ends as no favourite for the tests that follow.
        state()->personalLists()._toggleFavorite(item);
    }

    // A continue row of an episode tells its title, season and number, not just "series".
    void episodeContinueRowsTellTheEpisode()
    {
        QVERIFY(m_screen.showTab(2));
        SeriesItem series = m_screen.seriesNamed(DemoProvider::autoPlaySeriesId);
        Episode episode;
        episode.id = QStringLiteral("9001");
        episode.title = QStringLiteral("O Reencontro");
        episode.season = QStringLiteral("2");
        episode.episodeNum = QStringLiteral("3");
        // The save below receives the episode alone, so the series has to be set as playing first.
        // It is forgotten again afterwards because nothing really plays.
        state()->playback().setPlayingEpisode(series, episode);
        state()->personalLists()._saveToContinueWatching(episode, std::chrono::seconds(40));
        state()->playback().forgetSeries();
        QVERIFY(m_screen.chooseCategory(SelectedCategory::Kind::ContinueWatching));
        QQuickItem *row = nullptr;
        // Row 0 is expected to be the entry just saved, so the newest entry must come first even
        // when earlier tests left others.
        QTRY_VERIFY((row = m_screen.listEntry(0)));
        QQuickItem *subtitle = nullptr;
        QTRY_VERIFY((subtitle = findShownNamed(row, QStringLiteral("cardSubtitle"))));
        QCOMPARE(subtitle->property("text").toString(), QStringLiteral("▶️ O Reencontro • Temp 2 • Ep 3"));
        QCOMPARE(findShownNamed(row, QStringLiteral("cardTitle"))->property("text").toString(), series.name);
        QVERIFY(m_app.screenshot(QStringLiteral("continue_episode_rows")));
    }

    // Portrait: a movie or an episode plays with nothing over its picture, and the guide panel
    // (live channels only) takes no room under it.
    void portraitMovieViewIsClear_data()
    {
        QTest::addColumn<bool>("episode");
        QTest::newRow("movie") << false;
        QTest::newRow("episode") << true;
    }
    void portraitMovieViewIsClear()
    {
        QFETCH(bool, episode);
        QVERIFY(m_screen.resize({600, 900}));
        if (episode) {
            QVERIFY(m_screen.showTab(2));
            state()->series()._playSeriesContent(m_screen.seriesNamed(DemoProvider::autoPlaySeriesId));
            QTRY_VERIFY_WITH_TIMEOUT(state()->episodeChooser()->isOpen(), waitMs);
            state()->episodeChooser()->selectSeason(0);
            state()->episodeChooser()->playEpisode(0);
        } else {
            QVERIFY(m_screen.showTab(1));
            state()->handleItemTap(0);
        }
        QVERIFY(m_screen.waitUntilPlaying());
        QQuickItem *slot = nullptr;
        QTRY_VERIFY((slot = shown(QStringLiteral("portraitPlayerSlot"))));
        // Leaves time for anything that would appear over the picture, because the two checks
        // below look once and do not wait.
        QTest::qWait(500);
        QVERIFY(m_app.screenshot(episode ? QStringLiteral("portrait_episode_view") : QStringLiteral("portrait_movie_view")));
        QVERIFY(!shown(QStringLiteral("portraitEpg")));
        QCOMPARE(shownTexts(window()->contentItem(), QStringLiteral("AO VIVO")), 0);
    }

    // The first chooser opened after the window turns lays out for its new shape: every season
    // reachable, the headings at the top.
    void chooserLaysOutAfterAResize_data()
    {
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("after");
        QTest::newRow("to portrait") << QSize(1280, 720) << QSize(600, 900);
        QTest::newRow("to landscape") << QSize(600, 900) << QSize(1280, 720);
    }
    void chooserLaysOutAfterAResize()
    {
        QFETCH(QSize, before);
        QFETCH(QSize, after);
        QVERIFY(m_screen.resize(before));
        QVERIFY(m_screen.showTab(2));
        state()->series()._playSeriesContent(m_screen.seriesNamed(DemoProvider::unorderedSeasonsSeriesId));
        QTRY_VERIFY_WITH_TIMEOUT(state()->episodeChooser()->isOpen(), waitMs);
        state()->episodeChooser()->close();
        QTRY_VERIFY(!dialogShown(window(), QStringLiteral("episodeChooser")));
        QVERIFY(m_screen.resize(after));
        QTest::qWait(200);

        state()->series()._playSeriesContent(m_screen.seriesNamed(DemoProvider::unorderedSeasonsSeriesId));
        QObject *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findNamed(window(), QStringLiteral("episodeChooser"))) && dialog->property("opened").toBool(), waitMs);
        QTest::qWait(200);
        QVERIFY(m_app.screenshot(QStringLiteral("chooser_after_resize_%1x%2").arg(after.width()).arg(after.height())));
        auto *seasons = qobject_cast<QQuickItem *>(findNamed(window(), QStringLiteral("seasonList")));
        auto *episodes = qobject_cast<QQuickItem *>(findNamed(window(), QStringLiteral("episodeList")));
        QVERIFY(seasons && episodes);
        const int seasonCount = int(state()->episodeChooser()->seasons().size());
        QVERIFY(seasonCount >= 3);
        for (int row = 0; row < seasonCount; ++row) {
            QQuickItem *season = nullptr;
            QMetaObject::invokeMethod(seasons, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, season), Q_ARG(int, row));
            QVERIFY2(season && season->isVisible(), qPrintable(QString::number(row)));
            const QRectF inList = season->mapRectToItem(seasons, QRectF(0, 0, season->width(), season->height()));
            QVERIFY2(QRectF(0, 0, seasons->width(), seasons->height()).contains(inList), qPrintable(QString::number(row)));
        }
        // The episodes sit under the seasons (portrait) or beside them (landscape), inside the dialog.
        QVERIFY(episodes->height() > 100);
        const QPointF seasonsTop = seasons->mapToScene(QPointF(0, 0));
        const QPointF episodesTop = episodes->mapToScene(QPointF(0, 0));
        if (after.width() < after.height())
            QVERIFY(episodesTop.y() > seasonsTop.y() + seasons->height() - 1);
        else
            QVERIFY(episodesTop.x() > seasonsTop.x() + seasons->width() - 1);
        state()->episodeChooser()->close();
    }

    // TV mode: after a stop the focused entry is in view, so the action bar names an item the
    // user can see.
    void stopInTvModeShowsTheFocusedEntry()
    {
        QVERIFY(m_screen.resize({1280, 720}));
        QVERIFY(state()->tvFocus().isTvMode());
        QVERIFY(m_screen.showTab(1));
        state()->handleItemTap(0);
        QVERIFY(m_screen.waitUntilPlaying());
        // Puts the focus on the player, so the stop has to bring it back to the list.
        state()->tvFocus().moveTo(FocusArea::Player, 0);
        QQuickItem *list = shown(QStringLiteral("contentList"));
        QVERIFY(list);
        // The largest scroll position is the content's height less the list's: 5000 high in a list
        // of 600 gives 4400. This takes the first row out of view before the stop.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        // Row 0 counts as gone when it has no card, is hidden, or ends above the list's top edge.
        QTRY_VERIFY(!m_screen.listEntry(0) || !m_screen.listEntry(0)->isVisible() ||
                    m_screen.listEntry(0)->mapToItem(list, QPointF(0, 0)).y() + m_screen.listEntry(0)->height() < 0);
        state()->stopPlayer();
        QTRY_COMPARE(int(state()->tvFocus().area()), int(FocusArea::Content));
        // Read after the focus has reached the content, since before that the index belongs to
        // another area.
        const int focused = state()->tvFocus().index();
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.listEntry(focused) && m_screen.listEntry(focused)->isVisible(), 3000);
        // Asks for the whole entry, so one cut off at the top or bottom does not count. It is
        // polled because the list may still be scrolling.
        const auto inView = [&] {
            QQuickItem *entry = m_screen.listEntry(focused);
            const qreal top = entry->mapToItem(list, QPointF(0, 0)).y();
            return top >= 0 && top + entry->height() <= list->height();
        };
        QTRY_VERIFY_WITH_TIMEOUT(inView(), 3000);
    }
};

// Supplies main() with the application object and event loop the window needs. The include after
// it brings in the generated code of the Q_OBJECT class, which is defined in a source file and not
// in a header.
QTEST_MAIN(TestScreenFaultsUi)
#include "tst_screen_faults_ui.moc"
