#include "screen_driver.h"

#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "widgets/video_player_widget.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QtTest>

#include <clocale>

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

VideoPlayerWidget *ScreenDriver::player() const
{
    return state()->playerKey()->currentWidget();
}

QQuickItem *ScreenDriver::shown(const QString &name) const
{
    return findShownNamed(window(), name);
}

QQuickItem *ScreenDriver::listEntry(int row) const
{
    return contentListEntry(window(), row);
}

int ScreenDriver::rowOf(const QString &id) const
{
    const CurrentContent &content = state()->catalogue().contentModel()->content();
    for (qsizetype row = 0; row < content.size(); ++row) {
        if (_getContentId(content.at(row)) == id)
            return int(row);
    }
    return -1;
}

SeriesItem ScreenDriver::seriesNamed(int id) const
{
    const auto all = state()->catalogue().lists().allContentByType.value(ContentType::Series).itemsOf<SeriesItem>();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [id](const SeriesItem &item) { return item.seriesId == QString::number(id); });
    return found == all.end() ? SeriesItem() : *found;
}

bool ScreenDriver::resize(const QSize &size) const
{
    window()->resize(size);
    return QTest::qWaitFor([&] { return window()->size() == size; }, waitMs);
}

bool ScreenDriver::showTab(int tab) const
{
    state()->catalogue().changeTab(tab);
    state()->catalogue().chooseCategory(0);
    return QTest::qWaitFor(
        [this] { return !state()->catalogue().isLoadingContent() && state()->catalogue().contentCount() > 0; }, waitMs);
}

bool ScreenDriver::chooseCategory(SelectedCategory::Kind kind) const
{
    const QList<CategoryEntry> entries = state()->catalogue().categoryEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).category.kind == kind) {
            state()->catalogue().chooseCategory(i);
            return true;
        }
    }
    return false;
}

void ScreenDriver::stopWhatPlays() const
{
    state()->dismissContinueQuestion();
    if (state()->fullScreen().isFullScreen())
        state()->exitFullScreen();
    if (!state()->playback().videoUrl().isEmpty())
        state()->stopPlayer();
}

void ScreenDriver::prepareProcess()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // mpv needs the C number format.
    std::setlocale(LC_NUMERIC, "C");
}

bool ScreenDriver::waitUntilPlaying() const
{
    return startOverIfAsked() && QTest::qWaitFor([this] { return player() && player()->isInitialized(); }, waitMs) &&
           QTest::qWaitFor([this] { return !state()->playback().isPreparing(); }, waitMs);
}

bool ScreenDriver::answerContinueQuestion(const QString &button) const
{
    QObject *dialog = nullptr;
    QQuickItem *item = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            dialog = findNamed(window(), QStringLiteral("continueDialog"));
            return dialog && dialog->property("opened").toBool() && (item = shown(button));
        },
        waitMs);
    if (!opened)
        return false;
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(item));
    // Until it has faded out the question still holds the clicks meant for the screen under it.
    return QTest::qWaitFor(
        [this] { return !state()->continueQuestionOpen() && !findNamed(window(), QStringLiteral("continueDialog")); },
        waitMs);
}

bool ScreenDriver::startOverIfAsked() const
{
    return !state()->continueQuestionOpen() || answerContinueQuestion(QStringLiteral("restartButton"));
}
