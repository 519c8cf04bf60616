// Playback from the user's side: the real window on the Xvfb display, real libmpv, the demo
// provider's generated media over loopback HTTP. A live channel plays, full screen comes and goes,
// a movie's position is saved and resumed from the continue-watching list, a broken stream shows
// its error, the episode chooser opens for a series and auto-play runs a series to its end, and
// the action bar, details dialog and item menu act on their item. Screenshots go to /work/screens.

#include "core/console_log.h"
#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/tv/tv_navigation.h"
#include "widgets/video_player_widget.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestPlaybackUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;

    PlayerScreenState *state() const { return m_app.state(); }
    QQuickWindow *window() const { return m_app.window(); }
    VideoPlayerWidget *player() const { return state()->playerKey()->currentWidget(); }
    QQuickItem *shown(const QString &name) const { return findShownNamed(window(), name); }

    void resize(const QSize &size)
    {
        window()->resize(size);
        QTRY_COMPARE(window()->size(), size);
    }

    void showTab(int tab)
    {
        state()->catalogue().changeTab(tab);
        state()->catalogue().chooseCategory(0);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0, waitMs);
    }

    // The row of the current list whose item has this id, or -1.
    int rowOf(const QString &id) const
    {
        const CurrentContent &content = state()->catalogue().contentModel()->content();
        for (qsizetype row = 0; row < content.size(); ++row) {
            if (_getContentId(content.at(row)) == id)
                return int(row);
        }
        return -1;
    }

    void chooseCategory(SelectedCategory::Kind kind)
    {
        const QList<CategoryEntry> entries = state()->catalogue().categoryEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).category.kind == kind) {
                state()->catalogue().chooseCategory(i);
                return;
            }
        }
        QFAIL("no such category");
    }

    void waitUntilPlaying()
    {
        // A movie that an earlier case left part-way asks whether to continue: it starts over.
        QVERIFY(ScreenDriver(m_app).startOverIfAsked());
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->isInitialized(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!state()->playback().isPreparing(), waitMs);
        QVERIFY(!shown(QStringLiteral("preparingOverlay")));
    }

    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = shown(name)));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item));
    }

    static QPoint centreOf(const QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // Plays an episode from the chooser of a series: the season's row and the episode's row.
    void playFromChooser(int series, int seasonRow, int episodeRow)
    {
        state()->series()._playSeriesContent(seriesNamed(series));
        QTRY_VERIFY_WITH_TIMEOUT(state()->episodeChooser()->isOpen(), waitMs);
        state()->episodeChooser()->selectSeason(seasonRow);
        state()->episodeChooser()->playEpisode(episodeRow);
        waitUntilPlaying();
    }

    SeriesItem seriesNamed(int id) const
    {
        const auto all = state()->catalogue().lists().allContentByType.value(ContentType::Series).itemsOf<SeriesItem>();
        for (const SeriesItem &item : all) {
            if (item.seriesId == QString::number(id))
                return item;
        }
        return {};
    }

    void doubleClick(QQuickItem *item)
    {
        QVERIFY(item);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseDClick(window(), Qt::LeftButton, {}, centre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        ScreenTimings::current().positionSaving = std::chrono::milliseconds(300);
        QVERIFY(m_demo.start());
        QVERIFY(m_app.start(m_demo));
    }

    void cleanup()
    {
        if (state()->fullScreen().isFullScreen())
            state()->exitFullScreen();
        if (!state()->playback().videoUrl().isEmpty())
            state()->stopPlayer();
        resize({1280, 720});
    }

    // A click on a channel card plays it; the same player keeps playing through the layouts.
    void liveChannelPlays()
    {
        showTab(0);
        QSignalSpy log(&ConsoleLog::instance(), &ConsoleLog::lineWritten);
        const QString name = _getContentName(state()->catalogue().contentModel()->content().at(0));
        QQuickItem *list = shown(QStringLiteral("contentList"));
        QVERIFY(list);
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, 0));
        QVERIFY(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, entry->mapToScene(QPointF(entry->width() / 2, 20)).toPoint());
        waitUntilPlaying();
        QCOMPARE(state()->errorMessage(), QString());
        QCOMPARE(state()->playback().contentId(), _getContentId(state()->catalogue().contentModel()->content().at(0)));
        QVERIFY(player()->isLive());
        bool announced = false;
        for (const auto &call : std::as_const(log))
            announced = announced || call.at(0).toString() == QStringLiteral("▶️ Reproduzindo: ") + name;
        QVERIFY(announced);
        QVERIFY(state()->guide()->isEpgAutoUpdateRunning());

        QTest::qWait(800);  // a few frames and the guide line
        QVERIFY(m_app.screenshot(QStringLiteral("playing_landscape_1280x720")));
        const VideoPlayerWidget *widget = player();
        resize({1920, 1080});
        QTest::qWait(500);
        QVERIFY(m_app.screenshot(QStringLiteral("playing_landscape_1920x1080")));
        resize({720, 1280});
        QTRY_VERIFY(shown(QStringLiteral("portraitPlayerSlot")));
        QTest::qWait(500);
        QVERIFY(m_app.screenshot(QStringLiteral("playing_portrait_720x1280")));
        QCOMPARE(player(), widget);

        QQuickItem *close = shown(QStringLiteral("closePlayerButton"));
        QVERIFY(close);
        QTest::mouseClick(window(), Qt::LeftButton, {}, close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        QTRY_VERIFY(state()->playback().videoUrl().isEmpty());
        QVERIFY(!player());
    }

    // Double click, choosing the playing item again, and Escape: the window itself follows.
    void fullScreenComesAndGoes()
    {
        showTab(0);
        state()->handleItemTap(0);
        waitUntilPlaying();
        doubleClick(shown(QStringLiteral("playerArea")));
        QTRY_VERIFY(state()->fullScreen().isFullScreen());
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        QVERIFY(shown(QStringLiteral("fullScreenSlot")));
        QVERIFY(!shown(QStringLiteral("contentList")));
        QTRY_VERIFY(player()->hasActiveFocus());
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("full_screen")));

        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!state()->fullScreen().isFullScreen());
        QTRY_VERIFY(window()->visibility() != QWindow::FullScreen);
        QTRY_VERIFY(shown(QStringLiteral("contentList")));

        state()->handleItemTap(0);
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        state()->handleItemTap(0);
        QTRY_VERIFY(window()->visibility() != QWindow::FullScreen);
        QVERIFY(!state()->fullScreen().isFullScreen());

        // Stopping in full screen gives the window back as well.
        state()->enterFullScreen();
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        state()->stopPlayer();
        QTRY_VERIFY(window()->visibility() != QWindow::FullScreen);
        QVERIFY(shown(QStringLiteral("contentList")));
    }

    // Position saving while a movie plays, and the resume from "Continuar" after stopping.
    void movieResumesFromContinueWatching()
    {
        showTab(1);
        const QString movieId = QString::number(DemoProvider::firstMovieId);
        const int row = rowOf(movieId);
        QVERIFY(row >= 0);
        state()->handleItemTap(row);
        waitUntilPlaying();
        QCOMPARE(state()->playback().startPositionSeconds(), 0.0);
        // Past the 30 s below which no position is kept for resuming.
        for (int step = 1; step <= 3; ++step) {
            player()->seekForward();
            QTRY_VERIFY_WITH_TIMEOUT(player()->currentPosition() >= step * 10, waitMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(player()->currentPosition() > 31, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(state()->personalLists()._loadVideoPosition(movieId).value_or(std::chrono::seconds(0)) >
                                     std::chrono::seconds(30),
                                 waitMs);
        state()->stopPlayer();
        QTRY_VERIFY(!player());
        QCOMPARE(state()->playback().title(), QStringLiteral("Nenhum conteúdo selecionado"));

        chooseCategory(SelectedCategory::Kind::ContinueWatching);
        QTRY_VERIFY(rowOf(movieId) >= 0);
        state()->handleItemTap(rowOf(movieId));
        waitUntilPlaying();
        QVERIFY(state()->playback().startPositionSeconds() > 30);
        QTRY_VERIFY_WITH_TIMEOUT(player()->currentPosition() > 29, waitMs);
    }

    void brokenStreamShowsItsError()
    {
        showTab(1);
        const int row = rowOf(QString::number(DemoProvider::missingMediaMovieId));
        QVERIFY(row >= 0);
        QSignalSpy errors(state(), &PlayerScreenState::errorShown);
        state()->handleItemTap(row);
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), waitMs);
        QVERIFY(errors.first().first().toString().startsWith(QStringLiteral("Erro de reprodução: ")));
        // The player area tells the failure; the lists stay.
        QTRY_VERIFY(shown(QStringLiteral("retryPlaybackButton")));
        QCOMPARE(state()->errorMessage(), QString());
        QVERIFY(shown(QStringLiteral("contentList")));
        QVERIFY(!state()->playback().isPreparing());
        QVERIFY(m_app.screenshot(QStringLiteral("playback_error")));
    }

    void seriesOpenTheEpisodeChooser()
    {
        showTab(2);
        const int row = rowOf(QString::number(DemoProvider::unorderedSeasonsSeriesId));
        QVERIFY(row >= 0);
        state()->handleItemTap(row);
        QTRY_VERIFY_WITH_TIMEOUT(state()->episodeChooser()->isOpen(), waitMs);
        QTRY_VERIFY(shown(QStringLiteral("episodeList")));
        QCOMPARE(state()->episodeChooser()->seasons(), (QStringList{"1", "2", "10"}));
        QTest::qWait(400);
        QVERIFY(m_app.screenshot(QStringLiteral("episode_chooser")));
        QTest::keyClick(window(), Qt::Key_Right);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!state()->episodeChooser()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->isInitialized(), waitMs);
        QCOMPARE(state()->playback().currentEpisode()->season, QStringLiteral("1"));
    }

    // The last episode of season 1 runs to its real end and the first of season 2 follows; the end of
    // the last episode stops the player with "Fim da série".
    void seriesAutoPlaysToItsEnd()
    {
        showTab(2);
        QSignalSpy successes(state(), &PlayerScreenState::successShown);
        playFromChooser(DemoProvider::autoPlaySeriesId, 0, 2);
        QCOMPARE(state()->playback().currentEpisode()->episodeNum, QStringLiteral("3"));
        QTRY_VERIFY_WITH_TIMEOUT(state()->playback().currentEpisode()->season == QStringLiteral("2"), waitMs);
        QCOMPARE(state()->playback().currentEpisode()->episodeNum, QStringLiteral("1"));
        waitUntilPlaying();

        playFromChooser(DemoProvider::autoPlaySeriesId, 1, 1);
        QTRY_VERIFY_WITH_TIMEOUT(state()->playback().videoUrl().isEmpty(), waitMs);
        QVERIFY(!player());
        QCOMPARE(successes.last().first().toString(), QStringLiteral("Fim da série"));
    }

    // The play button of the action bar: full screen for what plays, and back with Escape.
    void playButtonEntersFullScreen()
    {
        showTab(0);
        state()->handleItemTap(1);
        waitUntilPlaying();
        QTRY_VERIFY(state()->actions()->barPlaying());
        QQuickItem *play = shown(QStringLiteral("actionBarPlay"));
        QVERIFY(play);
        QCOMPARE(play->property("tip").toString(), QStringLiteral("Tela Cheia"));
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("action_bar_playing")));
        click(QStringLiteral("actionBarPlay"));
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(window()->visibility() != QWindow::FullScreen);
        QVERIFY(!state()->fullScreen().isFullScreen());
    }

    // The list button of a channel opens its guide; "Fechar" closes it.
    void guideDialogFromTheActionBar()
    {
        showTab(0);
        state()->handleItemTap(0);
        waitUntilPlaying();
        const QString name = _getContentName(state()->catalogue().contentModel()->content().at(0));
        click(QStringLiteral("actionBarInfo"));
        QTRY_VERIFY(shown(QStringLiteral("epgDialogTitle")));
        QCOMPARE(shown(QStringLiteral("epgDialogTitle"))->property("text").toString(), QStringLiteral("Guia: ") + name);
        QTest::qWait(400);
        QVERIFY(m_app.screenshot(QStringLiteral("guide_dialog")));
        click(QStringLiteral("epgDialogClose"));
        QTRY_VERIFY(!shown(QStringLiteral("epgDialogTitle")));
    }

    // The information button opens the details of the playing movie; "Fechar" closes them.
    void detailsDialog()
    {
        showTab(1);
        state()->handleItemTap(rowOf(QString::number(DemoProvider::firstMovieId)));
        waitUntilPlaying();
        click(QStringLiteral("actionBarInfo"));
        QTRY_VERIFY(shown(QStringLiteral("detailsType")));
        QCOMPARE(shown(QStringLiteral("detailsType"))->property("text").toString(), QStringLiteral("Tipo: MOVIE"));
        QTest::qWait(500);  // the cover arrives from the demo provider
        QVERIFY(m_app.screenshot(QStringLiteral("details_dialog")));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!state()->actions()->detailsOpen());
        QTRY_VERIFY(!shown(QStringLiteral("detailsType")));
    }

    // A long press on a card opens the item menu; its entry flips the favourite mark.
    void itemMenuByLongPress()
    {
        showTab(1);
        QQuickItem *list = shown(QStringLiteral("contentList"));
        QVERIFY(list);
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, 0));
        QVERIFY(entry);
        const ContentItem item = state()->catalogue().contentModel()->content().at(0);
        const bool wasFavorite = state()->personalLists()._isFavorite(item);
        const QPoint at = entry->mapToScene(QPointF(entry->width() / 2, 20)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::qWait(1200);
        // The events carry Qt Test's own timestamps, which only the delay moves on; the handler
        // measures the hold by them.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at, 1200);
        QTRY_VERIFY(state()->actions()->menuOpen());
        QVERIFY(state()->playback().videoUrl().isEmpty());
        QTRY_VERIFY(shown(QStringLiteral("itemMenuFavoriteText")));
        QCOMPARE(shown(QStringLiteral("itemMenuFavoriteText"))->property("text").toString(),
                 wasFavorite ? QStringLiteral("Remover dos Favoritos") : QStringLiteral("Adicionar aos Favoritos"));
        QTest::qWait(300);
        QVERIFY(m_app.screenshot(QStringLiteral("item_menu")));
        click(QStringLiteral("itemMenuFavorite"));
        QTRY_VERIFY(!state()->actions()->menuOpen());
        QCOMPARE(state()->personalLists()._isFavorite(item), !wasFavorite);
        QVERIFY(state()->playback().videoUrl().isEmpty());
    }

    // In TV mode (this 1280x720 window) the list follows the focus position: the focused card is
    // scrolled towards the middle of the list.
    void tvFocusScrollsTheList()
    {
        QVERIFY(state()->tvFocus().isTvMode());
        showTab(0);
        QMetaObject::invokeMethod(shown(QStringLiteral("playerScreen")), "takeKeyboardFocus");
        const auto remote = [this](Qt::Key key) {
            QTest::qWait(TvNavigation::debounceMs + 10);
            QTest::keyClick(window(), key);
        };
        remote(Qt::Key_Escape);  // from wherever the earlier cases left it, up to the categories
        remote(Qt::Key_Escape);
        remote(Qt::Key_Down);
        QCOMPARE(state()->tvFocus().area(), 1);
        remote(Qt::Key_Right);
        QCOMPARE(state()->tvFocus().area(), 2);
        QQuickItem *list = shown(QStringLiteral("contentList"));
        QVERIFY(list);
        const int target = state()->tvFocus().index() + 10;
        for (int step = 0; step < 10; ++step)
            remote(Qt::Key_Down);
        QCOMPARE(state()->tvFocus().index(), target);
        QTRY_VERIFY(list->property("contentY").toDouble() > 0);
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, target));
        QVERIFY(entry);
        const auto inList = [&] { return entry->mapRectToItem(list, QRectF(0, 0, entry->width(), entry->height())); };
        QTRY_VERIFY(inList().top() >= 0 && inList().bottom() <= list->height());
        QVERIFY(state()->playback().videoUrl().isEmpty());
        QVERIFY(m_app.screenshot(QStringLiteral("tv_focus_list")));
    }
};

QTEST_MAIN(TestPlaybackUi)
#include "tst_playback_ui.moc"
