// Series and resuming from the user's side, with the demo provider's M3U playlist: a series built
// from playlist entries opens its chooser with the entries as episodes, plays the clicked one and
// goes on to the next by itself, marking the first watched; a movie with a saved position asks to
// continue when chosen from its ordinary list, and one left at its end starts over without asking.
// The real window on the Xvfb display, real libmpv, the mouse where a desktop user clicks.
// Screenshots go to /work/screens.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "qml_item_finder.h"
#include "screen_driver.h"
#include "screens/player/common/screen_timings.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/series/episode_chooser.h"
#include "widgets/video_player_widget.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestSeriesResumeUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    MainScreenApp m_app;
    ScreenDriver m_screen{m_app};

    // A click on the card of the current list whose item has this id, once the card stays where it
    // is (after a stop the layout gives the player's room back to the lists).
    bool clickCard(const QString &id) const
    {
        QQuickItem *card = nullptr;
        QPoint at;
        const auto settled = [&] {
            const QPoint before = at;
            card = m_screen.rowOf(id) >= 0 ? m_screen.listEntry(m_screen.rowOf(id)) : nullptr;
            at = card ? centreOf(card) : QPoint();
            QTest::qWait(50);
            return card && at == before && at == centreOf(card);
        };
        if (!QTest::qWaitFor(settled, waitMs))
            return false;
        QTest::mouseClick(m_screen.window(), Qt::LeftButton, {}, at);
        return true;
    }

    // A click on a row of the chooser's episode column.
    bool clickEpisodeRow(int row) const
    {
        QQuickItem *list = nullptr;
        QQuickItem *item = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                return (list = m_screen.shown(QStringLiteral("episodeList"))) &&
                       QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                                 Q_ARG(int, row)) &&
                       item;
            },
            waitMs);
        if (found)
            QTest::mouseClick(m_screen.window(), Qt::LeftButton, {}, centreOf(item));
        return found;
    }

    [[nodiscard]] QString firstMovieId() const
    {
        return _getContentId(m_screen.state()->catalogue().contentModel()->content().at(0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        ScreenTimings::current().positionSaving = std::chrono::milliseconds(300);
        QVERIFY(m_demo.start());
        QVERIFY(m_app.open(MainScreenApp::m3uProvider(m_demo), QStringLiteral("1280x720")));
    }

    void cleanup() { m_screen.stopWhatPlays(); }

    // "Maratona Curta S01E01" ... "S02E02" are one series of two seasons; the last episode of the
    // first season runs to its end and the first of the second follows.
    void m3uSeriesPlaysItsEntries()
    {
        QVERIFY(m_screen.showTab(2));
        QVERIFY(clickCard(QStringLiteral("maratona_curta")));
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.state()->episodeChooser()->isOpen(), waitMs);
        QCOMPARE(m_screen.state()->episodeChooser()->seasons(), (QStringList{"1", "2"}));
        QCOMPARE(m_screen.state()->episodeChooser()->episodes().size(), 3);
        QTRY_VERIFY(m_screen.shown(QStringLiteral("episodeList")));
        QTest::qWait(400);
        QVERIFY(m_app.screenshot(QStringLiteral("m3u_episode_chooser")));

        QVERIFY(clickEpisodeRow(2));
        QTRY_VERIFY(!m_screen.state()->episodeChooser()->isOpen());
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(m_screen.state()->playback().currentEpisode().value_or(Episode()).title,
                 QStringLiteral("Maratona Curta S01E03"));
        QCOMPARE(m_screen.state()->playback().contentId(),
                 QStringLiteral("series_maratona_curta_season_1_episode_3"));
        QVERIFY(m_screen.state()->playback().videoUrl().startsWith(m_demo.baseUrl() +
                                                                   QStringLiteral("/series/")));

        QTRY_VERIFY_WITH_TIMEOUT(m_screen.state()->playback().currentEpisode().value_or(Episode()).season ==
                                     QStringLiteral("2"),
                                 waitMs);
        QCOMPARE(m_screen.state()->playback().currentEpisode()->episodeNum, QStringLiteral("1"));
        QVERIFY(m_screen.waitUntilPlaying());
        QVERIFY(m_screen.state()->personalLists()._isWatched(
            QStringLiteral("series_maratona_curta_season_1_episode_3")));
    }

    // A movie of the ordinary list with a saved position asks; "Continuar" starts it there.
    void movieFromAnyListAsksToContinue()
    {
        QVERIFY(m_screen.showTab(1));
        const QString movieId = firstMovieId();
        const ContentItem movie = m_screen.state()->catalogue().contentModel()->content().at(0);
        m_screen.state()->personalLists()._saveToContinueWatching(movie, std::chrono::seconds(32));
        QVERIFY(clickCard(movieId));
        QTRY_VERIFY(m_screen.state()->continueQuestionOpen());
        QCOMPARE(m_screen.state()->continueQuestionLabel(), _getContentName(movie));
        QCOMPARE(m_screen.state()->continueQuestionPosition(), QStringLiteral("32s"));
        QVERIFY(m_screen.state()->playback().videoUrl().isEmpty());
        QTRY_VERIFY(m_screen.shown(QStringLiteral("continueButton")));
        QTest::qWait(400);
        QVERIFY(m_app.screenshot(QStringLiteral("movie_continue_question")));

        QVERIFY(m_screen.answerContinueQuestion(QStringLiteral("continueButton")));
        QTRY_VERIFY(!m_screen.state()->continueQuestionOpen());
        QVERIFY(m_screen.waitUntilPlaying());
        QCOMPARE(m_screen.state()->playback().contentId(), movieId);
        QCOMPARE(m_screen.state()->playback().startPositionSeconds(), 32.0);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.player()->currentPosition() >= 31, waitMs);
    }

    // Left in its last seconds (37 s of 40 s), the movie counts as watched to the end: chosen again
    // it plays from the start and nothing is asked.
    void movieStoppedAtItsEndStartsOver()
    {
        QVERIFY(m_screen.showTab(1));
        const QString movieId = firstMovieId();
        QVERIFY(clickCard(movieId));
        // The position the last case left is asked about first.
        QTRY_VERIFY(m_screen.state()->continueQuestionOpen());
        QVERIFY(m_screen.answerContinueQuestion(QStringLiteral("restartButton")));
        QVERIFY(m_screen.waitUntilPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.player()->duration() > 38, waitMs);
        m_screen.player()->seekTo(m_screen.player()->duration() - 3);
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.player()->currentPosition() > m_screen.player()->duration() - 4,
                                 waitMs);
        m_screen.state()->stopPlayer();
        QTRY_VERIFY(!m_screen.player());

        QVERIFY(clickCard(movieId));
        QVERIFY(m_screen.waitUntilPlaying());
        QVERIFY(!m_screen.state()->continueQuestionOpen());
        QCOMPARE(m_screen.state()->playback().startPositionSeconds(), 0.0);
        QVERIFY(m_screen.player()->currentPosition() < 10);
    }
};

QTEST_MAIN(TestSeriesResumeUi)
#include "tst_series_resume_ui.moc"
