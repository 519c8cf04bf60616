#pragma once

#include "main_screen_app.h"
#include "screens/player/common/selected_category.h"
#include "models/series_item.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace velmora {
class PlayerScreenState;
class VideoPlayerWidget;
}

// The middle of an item, in window coordinates (where a click on it lands).
[[nodiscard]] QPoint centreOf(const QQuickItem *item);

// The steps UI tests take on the main screen of a running MainScreenApp. The waiting steps give
// up after 20 s and return false, for the test to QVERIFY.
class ScreenDriver
{
public:
    explicit ScreenDriver(const MainScreenApp &app) : m_app(app) {}

    [[nodiscard]] velmora::PlayerScreenState *state() const { return m_app.state(); }
    [[nodiscard]] QQuickWindow *window() const { return m_app.window(); }
    // The player while something plays, else none.
    [[nodiscard]] velmora::VideoPlayerWidget *player() const;
    [[nodiscard]] QQuickItem *shown(const QString &name) const;
    // The card of a row of the content list of the layout shown, if it is built.
    [[nodiscard]] QQuickItem *listEntry(int row) const;
    // The row of the current list whose item has this id, or -1.
    [[nodiscard]] int rowOf(const QString &id) const;
    [[nodiscard]] velmora::SeriesItem seriesNamed(int id) const;

    [[nodiscard]] bool resize(const QSize &size) const;
    // The tab's "all" category, loaded.
    [[nodiscard]] bool showTab(int tab) const;
    [[nodiscard]] bool chooseCategory(velmora::SelectedCategory::Kind kind) const;
    // The player has started and the preparing overlay is gone. A movie that an earlier case left
    // part-way asks whether to continue when chosen: it starts over, as the case chose it.
    [[nodiscard]] bool waitUntilPlaying() const;
    // Clicks a button of the continue question ("continueButton", "restartButton") once it has
    // opened, and waits until it has closed and faded out.
    [[nodiscard]] bool answerContinueQuestion(const QString &button) const;
    // Answers an open continue question with "Recomeçar".
    [[nodiscard]] bool startOverIfAsked() const;
    // Closes a continue question left open, leaves full screen and stops the player, as a test's
    // clean-up does.
    void stopWhatPlays() const;

    // The style and number format the program runs with; before the window is made.
    static void prepareProcess();

private:
    const MainScreenApp &m_app;
};
