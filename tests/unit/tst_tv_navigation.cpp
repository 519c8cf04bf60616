/*
 * Drives the remote-control navigation of the main screen without a screen: keys or direct method
 * calls go into TvNavigation, and the resulting focus position, remembered indices, host calls and
 * log lines are compared. RecordingHost answers the navigation's questions from plain fields and
 * writes its commands to one ordered list. Frame callbacks wait until a test runs the frame, and
 * time for the key debounce comes from a variable the tests advance by hand, while the hint timers
 * run in real time. Before each row a new host and navigation are started in TV mode, because the
 * mode is decided once per navigation object. Areas are numbered 0 top bar, 1 categories, 2
 * content list and 3 player with its action buttons.
 */
#include "core/clock.h"
#include "core/console_log.h"
#include "screens/player/tv/tv_navigation.h"

#include <QKeyEvent>
#include <QtTest>
#include <map>

using namespace velmora;

// Lets LogicalKey travel in a QVariant-like test column, which addColumn and QFETCH need. The
// macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(velmora::LogicalKey)

namespace {

// The time Clock reports once initTestCase has installed its source. It moves only when a test
// changes it, so the 150 ms debounce limit can be hit to the millisecond without sleeping.
qint64 g_nowMs = 0;

// Gives a content reference a short text for the call list, so that an expected call can be
// written as a string such as "playContent(entry 3)". The index is used only for a list entry.
QString refText(const FocusedContentRef &content)
{
    switch (content.source) {
    case FocusedContentRef::Source::ListEntry: return QStringLiteral("entry %1").arg(content.listIndex);
    case FocusedContentRef::Source::Focused: return QStringLiteral("focused");
    case FocusedContentRef::Source::Selected: return QStringLiteral("selected");
    case FocusedContentRef::Source::None: break;
    }
    return QStringLiteral("none");
}

// Names a keyboard focus target for the recorded request and release calls. A value outside the
// enumerators gives an empty string.
QString targetText(FocusTarget target)
{
    switch (target) {
    case FocusTarget::Screen: return QStringLiteral("screen");
    case FocusTarget::Search: return QStringLiteral("search");
    case FocusTarget::Player: return QStringLiteral("player");
    }
    return {};
}

// Stands in for the main screen, which is written separately and wires the navigation up later.
// It records every call the navigation makes (redraws are only counted) and plays back the few
// effects of the screen's own operations that the navigation relies on: the tab change puts the
// focus on the new tab, full screen sets area 3 and leaving it area 2, keyboard focus moves.
class RecordingHost : public TvNavigationHost
{
public:
    // Not owned. The host and the navigation need each other, so this is set after the navigation
    // is built; the tab change and the full-screen calls dereference it and must not run before
    // that.
    TvNavigation *navigation{nullptr};
    TvFocus position;  // the screen's focus position
    // Commands in the order they arrived, which the tests compare as a whole, so an extra or
    // reordered call fails too. Queries such as currentTab leave no trace here.
    QStringList calls;
    int redraws{0};
    // Work the navigation has put off to the next frame. Nothing in it runs until runFrame is
    // called.
    QList<std::function<void()>> frameCallbacks;

    bool mounted{true};
    // A landscape size at least 960 wide, so the navigation enters TV mode unless a test sets
    // another size first.
    QSize size{1280, 720};
    int tab{1};
    QString type{QStringLiteral("movie")};
    // Fits the default movie type: three fixed entries (all, favourites, continue watching)
    // followed by c1 and c2, giving indices 0 to 4.
    int categories{5};
    QStringList ids{QStringLiteral("c1"), QStringLiteral("c2")};
    int contentCount{4};
    bool allContentEmpty{false};
    bool videoUrl{false};
    bool fullScreen{false};
    bool player{false};
    bool focusedContent{false};
    bool selectedContent{false};
    bool liveChannel{false};
    bool errorMessage{false};
    // Empty while nothing has the keyboard focus. After startInTvMode it holds the screen, since
    // clearing the recorded calls leaves this state in place.
    std::optional<FocusTarget> keyboardFocus;
    // Viewport height, then the largest scroll offset. The high maximum keeps the end of the list
    // from limiting an offset unless a test supplies its own geometry.
    std::optional<ScrollGeometry> categoriesGeometry{ScrollGeometry{450, 10000}};
    std::optional<ScrollGeometry> contentGeometry{ScrollGeometry{490, 10000}};

    // Plays one frame. Tests call it at the point where the screen would have drawn, which lets
    // them look at the state both before and after the delayed work.
    void runFrame()
    {
        // The queue is emptied before the callbacks run, so a callback that asks for another frame
        // is kept for the next runFrame and does not change the list being walked.
        const auto callbacks = std::exchange(frameCallbacks, {});
        for (const auto &callback : callbacks)
            callback();
    }

    bool isMounted() const override { return mounted; }
    QSize screenSize() const override { return size; }
    void redraw() override { ++redraws; }
    void afterNextFrame(std::function<void()> callback) override { frameCallbacks.append(std::move(callback)); }

    int currentTab() const override { return tab; }
    // Moves the focus itself, as the real tab change is expected to. The rows that go left or
    // right over tabs depend on this for their new index.
    void jumpToTab(int index) override
    {
        calls << QStringLiteral("jumpToTab(%1)").arg(index);
        tab = index;
        navigation->setFocusPosition(FocusArea::TopBar, index);
    }
    ContentType currentContentType() const override { return contentTypeOfKey(type); }
    int categoriesCount() const override { return categories; }
    QStringList categoryIds() const override { return ids; }
    int currentContentCount() const override { return contentCount; }
    bool isAllContentEmpty(ContentType) const override { return allContentEmpty; }
    // An empty id is recorded as "none" and stands for the entry that shows all content.
    void setSelectedCategoryId(const std::optional<QString> &id) override
    {
        calls << QStringLiteral("setSelectedCategoryId(%1)").arg(id.value_or(QStringLiteral("none")));
    }
    void loadAllContentForType(ContentType t) override
    {
        calls << QStringLiteral("loadAllContentForType(%1)").arg(contentTypeKey(t));
    }
    void loadCategoryContent(const QString &id, ContentType t) override
    {
        calls << QStringLiteral("loadCategoryContent(%1,%2)").arg(id, contentTypeKey(t));
    }
    void handleItemTap(int index) override { calls << QStringLiteral("handleItemTap(%1)").arg(index); }
    void toggleSort() override { calls << QStringLiteral("toggleSort"); }
    void initializeFromConfig() override { calls << QStringLiteral("initializeFromConfig"); }
    void logout() override { calls << QStringLiteral("logout"); }

    bool hasVideoUrl() const override { return videoUrl; }
    bool isFullScreen() const override { return fullScreen; }
    bool hasPlayer() const override { return player; }
    // The full-screen flag changes together with the focus, because later keys are routed by
    // asking isFullScreen. The index stays as it was, and only the area is forced to 3.
    void enterFullScreen() override
    {
        calls << QStringLiteral("enterFullScreen");
        fullScreen = true;
        navigation->setFocusPosition(FocusArea::Player, navigation->focusIndex());
    }
    // Goes to the content list but keeps the current index, so leaving from player position 0 ends
    // on list entry 0 and not on the remembered entry.
    void exitFullScreen() override
    {
        calls << QStringLiteral("exitFullScreen");
        fullScreen = false;
        navigation->setFocusPosition(FocusArea::Content, navigation->focusIndex());
    }
    void togglePlayPause() override { calls << QStringLiteral("togglePlayPause"); }
    void seekPlayer(bool forward) override { calls << QStringLiteral("seekPlayer(%1)").arg(forward ? "forward" : "back"); }
    void showTrackOptions() override { calls << QStringLiteral("showTrackOptions"); }
    void stopPlayer() override { calls << QStringLiteral("stopPlayer"); }
    void storeFocusedContent(int index) override { calls << QStringLiteral("storeFocusedContent(%1)").arg(index); }
    bool hasFocusedContent() const override { return focusedContent; }
    bool hasSelectedContent() const override { return selectedContent; }
    bool isLiveChannel(const FocusedContentRef &) const override { return liveChannel; }
    void playContent(const FocusedContentRef &c) override { calls << QStringLiteral("playContent(%1)").arg(refText(c)); }
    void toggleFavorite(const FocusedContentRef &c) override { calls << QStringLiteral("toggleFavorite(%1)").arg(refText(c)); }
    void showEpgDialog(const FocusedContentRef &c) override { calls << QStringLiteral("showEpgDialog(%1)").arg(refText(c)); }
    void showItemDetails(const FocusedContentRef &c) override { calls << QStringLiteral("showItemDetails(%1)").arg(refText(c)); }

    bool hasErrorMessage() const override { return errorMessage; }
    // Clears the flag as well as recording the call, so the navigation no longer sees an error
    // view on the next key.
    void clearErrorMessage() override
    {
        calls << QStringLiteral("clearErrorMessage");
        errorMessage = false;
    }

    // An empty optional equals no target, so this is false for every target while nothing is
    // focused.
    bool hasKeyboardFocus(FocusTarget target) const override { return keyboardFocus == target; }
    // One field holds the focus, so a request takes it from whichever target had it before.
    void requestKeyboardFocus(FocusTarget target) override
    {
        calls << QStringLiteral("requestFocus(%1)").arg(targetText(target));
        keyboardFocus = target;
    }
    // The call is recorded even when the target does not hold the focus, but then the holder keeps
    // it. A release for the player therefore cannot take the focus from the screen.
    void releaseKeyboardFocus(FocusTarget target) override
    {
        calls << QStringLiteral("releaseFocus(%1)").arg(targetText(target));
        if (keyboardFocus == target)
            keyboardFocus.reset();
    }
    // An empty result means that the list is not on display, in which case no scrolling is
    // expected.
    std::optional<ScrollGeometry> scrollGeometry(ScrollList list) const override
    {
        return list == ScrollList::Categories ? categoriesGeometry : contentGeometry;
    }
    // QString formats the offset in its shortest form, so expected texts read 98 or 112.5 and not
    // 98.0.
    void animateScrollTo(ScrollList list, double offset) override
    {
        calls << QStringLiteral("scroll(%1,%2)")
                     .arg(list == ScrollList::Categories ? QStringLiteral("categories") : QStringLiteral("content"))
                     .arg(offset);
    }
};

// A first press, not an auto-repeat: the last two fields are isPress and isRepeat. Tests that need
// a repeat build the event themselves.
TvKeyEvent keyPress(LogicalKey key)
{
    return {key, logicalKeyName(key), true, false};
}

// Turns a data column into the array type areaIndices returns. Slots the list lacks become 0.
std::array<int, 4> indices(const QList<int> &values)
{
    return {values.value(0), values.value(1), values.value(2), values.value(3)};
}

} // namespace

class TestTvNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<TvNavigation> nav;
    // Lines written to the process-wide console log, collected through the connection made in
    // initTestCase. Emptied on each start so that a test sees only its own lines.
    QStringList logLines;

    // A navigation in TV mode with the start-up frame already run and its calls cleared.
    void startInTvMode(std::chrono::milliseconds hintInterval = std::chrono::seconds(2))
    {
        host = std::make_unique<RecordingHost>();
        nav = std::make_unique<TvNavigation>(*host, host->position, hintInterval);
        // Has to come before the start-up, so that a host operation that moves the focus finds its
        // navigation.
        host->navigation = nav.get();
        nav->_initializeTVNavigation();
        // The request for the screen's keyboard focus is made in this frame. Running it here and
        // then clearing the records lets each test start from an empty call list.
        host->runFrame();
        host->calls.clear();
        host->redraws = 0;
        logLines.clear();
    }

    // One accepted press: well after the previous one.
    TvNavigation::KeyResult press(LogicalKey key)
    {
        // A full second is well over the 150 ms debounce, so consecutive calls of this helper are
        // not swallowed.
        g_nowMs += 1000;
        return nav->_handleTvKeyEvent(keyPress(key));
    }

    // Sets up a start position with no key and no redraw. The list holds one remembered index per
    // area, and an index given for the current area need not equal the current position.
    void placeFocus(int area, int index, const QList<int> &remembered = {0, 0, 0, 0})
    {
        // Starts at the categories, so slot 0 is not written: the top bar's remembered index stays
        // 0 in these tests.
        for (int a = FocusArea::Categories; a < FocusArea::count; ++a)
            nav->rememberIndex(FocusArea::Area(a), remembered.value(a));
        nav->setFocusPosition(FocusArea::Area(area), index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The source reads the global at each call, so changing g_nowMs is enough to move the
        // navigation's clock.
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(g_nowMs); });
        // Connected once for the whole run, not in init, where each further connection would add
        // every line another time. The test object as context ends the connection when it is
        // destroyed.
        connect(&ConsoleLog::instance(), &ConsoleLog::lineWritten, this, [this](const QString &line) { logLines << line; });
    }
    void cleanupTestCase() { Clock::setSource({}); }
    void init()
    {
        // A fixed start gives every row the same times. It lies far from 0, the value of
        // lastKeyEventMs before any accepted press, so the first press of a test cannot fall
        // inside the debounce.
        g_nowMs = 1'700'000'000'000;
        startInTvMode();
    }

    // Both conditions matter: the width must reach 960, and the width must exceed the height. 960
    // by 960 fails as it is not landscape, and 1080 by 1920 fails although it is wide enough.
    void tvModeRule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tv");
        QTest::newRow("960 wide landscape") << QSize(960, 540) << true;
        QTest::newRow("959 wide landscape") << QSize(959, 540) << false;
        QTest::newRow("square 960") << QSize(960, 960) << false;
        QTest::newRow("full HD") << QSize(1920, 1080) << true;
        QTest::newRow("tall portrait") << QSize(1080, 1920) << false;
    }
    void tvModeRule()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tv);
        QCOMPARE(TVNavigationUtils::isTV(size), tv);
    }

    // The first decision holds for the screen's lifetime, whatever the window does later.
    void tvModeDecidedOnce_data()
    {
        QTest::addColumn<QSize>("firstSize");
        QTest::addColumn<QSize>("laterSize");
        QTest::addColumn<bool>("tv");
        QTest::newRow("TV stays TV when shrunk") << QSize(1280, 720) << QSize(600, 800) << true;
        QTest::newRow("narrow never becomes TV") << QSize(800, 600) << QSize(1920, 1080) << false;
    }
    // Builds its own host and navigation, since the pair from init has already decided for TV mode
    // and the first size must be in place before the first initialisation.
    void tvModeDecidedOnce()
    {
        QFETCH(QSize, firstSize);
        QFETCH(QSize, laterSize);
        QFETCH(bool, tv);
        RecordingHost screen;
        screen.size = firstSize;
        TvNavigation navigation(screen, screen.position);
        screen.navigation = &navigation;
        logLines.clear();
        navigation._initializeTVNavigation();
        // Initialising must not redraw on the spot; that work waits for the frame run next.
        QCOMPARE(screen.redraws, 0);
        screen.runFrame();
        screen.size = laterSize;
        // The second initialisation sees a size that would give the opposite answer. The single
        // log line and single focus request checked below show that it did not start TV mode
        // again.
        navigation._initializeTVNavigation();
        screen.runFrame();

        QCOMPARE(navigation.isTvMode(), tv);
        // The key controller exists only in TV mode, so callers have to expect a null pointer
        // otherwise.
        QCOMPARE(navigation.tvNavigation() != nullptr, tv);
        const QStringList tvLog{QStringLiteral("📺 Modo TV detectado - Ativando navegação por controle remoto")};
        QCOMPARE(logLines, tv ? tvLog : QStringList());
        QCOMPARE(screen.calls, tv ? QStringList{QStringLiteral("requestFocus(screen)")} : QStringList());
        // Without TV mode the key is left unhandled, so that the ordinary keyboard handling can
        // still use it.
        const auto result = navigation._handleTvKeyEvent(keyPress(LogicalKey::ArrowDown));
        QCOMPARE(result, tv ? TvNavigation::KeyResult::Handled : TvNavigation::KeyResult::Ignored);
    }

    // The screen may go away between the start-up and its first frame. The delayed callback has to
    // ask isMounted when it runs, and then must not request the focus.
    void startFocusWaitsForTheScreen()
    {
        RecordingHost screen;
        TvNavigation navigation(screen, screen.position);
        navigation._initializeTVNavigation();
        screen.mounted = false;
        screen.runFrame();
        QVERIFY(screen.calls.isEmpty());
    }

    // Several keys share one action: three select, three go back and three toggle playback. An
    // unmapped key calls nothing, which the empty name stands for.
    void keyMap_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<QString>("callback");
        QTest::newRow("ArrowUp") << LogicalKey::ArrowUp << "up";
        QTest::newRow("ArrowDown") << LogicalKey::ArrowDown << "down";
        QTest::newRow("ArrowLeft") << LogicalKey::ArrowLeft << "left";
        QTest::newRow("ArrowRight") << LogicalKey::ArrowRight << "right";
        QTest::newRow("Select") << LogicalKey::Select << "select";
        QTest::newRow("Enter") << LogicalKey::Enter << "select";
        QTest::newRow("space") << LogicalKey::Space << "select";
        QTest::newRow("GoBack") << LogicalKey::GoBack << "back";
        QTest::newRow("Escape") << LogicalKey::Escape << "back";
        QTest::newRow("Backspace") << LogicalKey::Backspace << "back";
        QTest::newRow("MediaPlayPause") << LogicalKey::MediaPlayPause << "playPause";
        QTest::newRow("MediaPlay") << LogicalKey::MediaPlay << "playPause";
        QTest::newRow("MediaPause") << LogicalKey::MediaPause << "playPause";
        QTest::newRow("other") << LogicalKey::Other << "";
    }
    void keyMap()
    {
        QFETCH(LogicalKey, key);
        QFETCH(QString, callback);
        QStringList called;
        const auto record = [&called](const char *name) { return [&called, name] { called << QString::fromLatin1(name); }; };
        // The callbacks are positional: up, down, left, right, select, back, play/pause. Each one
        // records its own name, so two swapped entries would show up as a wrong name.
        const TVNavigationController controller({record("up"), record("down"), record("left"), record("right"),
                                                 record("select"), record("back"), record("playPause")});
        controller.handleKeyEvent(key);
        QCOMPARE(called, callback.isEmpty() ? QStringList() : QStringList{callback});
    }

    // Qt key codes are reduced to the smaller set of logical keys. The channel keys act as up and
    // down arrows, and both Enter keys become one, so the navigation does not have to tell them
    // apart.
    void qtKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("up") << int(Qt::Key_Up) << LogicalKey::ArrowUp << "ArrowUp";
        QTest::newRow("channel up") << int(Qt::Key_ChannelUp) << LogicalKey::ArrowUp << "ArrowUp";
        QTest::newRow("channel down") << int(Qt::Key_ChannelDown) << LogicalKey::ArrowDown << "ArrowDown";
        QTest::newRow("left") << int(Qt::Key_Left) << LogicalKey::ArrowLeft << "ArrowLeft";
        QTest::newRow("right") << int(Qt::Key_Right) << LogicalKey::ArrowRight << "ArrowRight";
        QTest::newRow("return") << int(Qt::Key_Return) << LogicalKey::Enter << "Enter";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << LogicalKey::Enter << "Enter";
        QTest::newRow("select") << int(Qt::Key_Select) << LogicalKey::Select << "Select";
        QTest::newRow("space") << int(Qt::Key_Space) << LogicalKey::Space << "Space";
        QTest::newRow("back") << int(Qt::Key_Back) << LogicalKey::GoBack << "GoBack";
        QTest::newRow("escape") << int(Qt::Key_Escape) << LogicalKey::Escape << "Escape";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << LogicalKey::Backspace << "Backspace";
        QTest::newRow("toggle") << int(Qt::Key_MediaTogglePlayPause) << LogicalKey::MediaPlayPause << "MediaPlayPause";
        QTest::newRow("play") << int(Qt::Key_MediaPlay) << LogicalKey::MediaPlay << "MediaPlay";
        QTest::newRow("pause") << int(Qt::Key_MediaPause) << LogicalKey::MediaPause << "MediaPause";
        // A key without a logical meaning still carries a name of its own, with a space in this
        // case, where the mapped keys carry the logical name.
        QTest::newRow("stop stays other") << int(Qt::Key_MediaStop) << LogicalKey::Other << "Media Stop";
        QTest::newRow("letter") << int(Qt::Key_A) << LogicalKey::Other << "A";
        QTest::newRow("F5") << int(Qt::Key_F5) << LogicalKey::Other << "F5";
    }
    void qtKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(LogicalKey, key);
        QFETCH(QString, name);
        const TvKeyEvent event = tvKeyEventFrom(QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
        QCOMPARE(event.key, key);
        QCOMPARE(event.name, name);
        QVERIFY(event.isPress);
        QVERIFY(!event.isRepeat);
    }

    // Releases, and the auto-repeats of keys other than the arrows, go on unhandled and leave the
    // debounce time alone.
    void releasesAndRepeatsAreIgnored()
    {
        const TvKeyEvent release = tvKeyEventFrom(QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
        // The last argument marks the event as an auto-repeat. Return is used because repeats of
        // the arrow keys are accepted.
        const TvKeyEvent repeat = tvKeyEventFrom(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true));
        QVERIFY(!release.isPress);
        QVERIFY(repeat.isRepeat);
        QCOMPARE(nav->_handleTvKeyEvent(release), TvNavigation::KeyResult::Ignored);
        QCOMPARE(nav->_handleTvKeyEvent(repeat), TvNavigation::KeyResult::Ignored);
        // Still 0, the value before any accepted press. Had an ignored event stored its time, a
        // real press shortly after it would be swallowed.
        QCOMPARE(nav->lastKeyEventMs(), qint64(0));
        QCOMPARE(nav->focusArea(), 0);
    }

    // A held arrow: the first press, then auto-repeats every `repeatMs` from `delayMs` on, for
    // `holdMs`. The repeats walk the list at the pace of separate presses (150 ms at the fastest).
    void heldArrowRepeats_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("repeatMs");
        QTest::addColumn<int>("holdMs");
        // The first press plus the repeats that get past the debounce. For the slow repeat these
        // are at 300, 450, 600, 750 and 900 ms; the next would come at 1050, after the 1000 ms
        // hold, so the sum is 1 + 5.
        QTest::addColumn<int>("steps");
        // Repeats at 600, 640, ...: accepted at 600, 760, 920, 1080 (each 160 ms, 4 repeats apart).
        QTest::newRow("X server default, 25 per second") << 600 << 40 << 1100 << 1 + 4;
        // Every repeat 150 ms apart acts.
        QTest::newRow("slow repeat") << 300 << 150 << 1000 << 1 + 5;
        // The first repeat would come at 600 ms, after the key is let go at 500, so the loop sends
        // none and one step remains.
        QTest::newRow("released before the first repeat") << 600 << 40 << 500 << 1;
    }
    void heldArrowRepeats()
    {
        QFETCH(int, delayMs);
        QFETCH(int, repeatMs);
        QFETCH(int, holdMs);
        QFETCH(int, steps);
        // Long enough that the end of the list does not stop the walk and hide a surplus step.
        host->contentCount = 100;
        placeFocus(2, 0);
        const qint64 start = g_nowMs;
        QCOMPARE(nav->_handleTvKeyEvent(keyPress(LogicalKey::ArrowDown)), TvNavigation::KeyResult::Handled);
        for (int at = delayMs; at <= holdMs; at += repeatMs) {
            g_nowMs = start + at;
            const TvKeyEvent repeat{LogicalKey::ArrowDown, logicalKeyName(LogicalKey::ArrowDown), true, true};
            // A repeat that the debounce drops is also reported as handled, so it does not travel
            // on to another part of the screen.
            QCOMPARE(nav->_handleTvKeyEvent(repeat), TvNavigation::KeyResult::Handled);
        }
        // The walk began at entry 0, so the index equals the number of accepted events.
        QCOMPARE(nav->focusIndex(), steps);
    }

    // Presses at the given offsets (ms) walk right along the top bar from the search field.
    void debounce_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("lastAccepted");
        QTest::newRow("149 ms apart: second swallowed") << QList<int>{0, 149} << 1 << 0;
        QTest::newRow("150 ms apart: both act") << QList<int>{0, 150} << 2 << 150;
        // The gap is measured from the last accepted press, not from the last press. 100 is
        // dropped, 200 is accepted because it is 200 ms after 0, 300 is dropped and 400 accepted:
        // three steps. If dropped presses restarted the wait, only the first would act.
        QTest::newRow("every 100 ms: every second press acts") << QList<int>{0, 100, 200, 300, 400} << 3 << 400;
    }
    void debounce()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, steps);
        QFETCH(int, lastAccepted);
        // Right of the search field lie sort, refresh and logout, so there is room for three
        // steps, up to index 6, without a tab change. The longest row needs exactly these three.
        placeFocus(0, 3);
        const qint64 start = g_nowMs;
        for (int offset : offsets) {
            g_nowMs = start + offset;
            QCOMPARE(nav->_handleTvKeyEvent(keyPress(LogicalKey::ArrowRight)), TvNavigation::KeyResult::Handled);
        }
        QCOMPARE(nav->focusIndex(), 3 + steps);
        // A dropped press must not change the stored time, which stays that of the last accepted
        // one.
        QCOMPARE(nav->lastKeyEventMs(), start + lastAccepted);
    }

    // One row per move: start position, remembered indices and list length, then the expected
    // position, indices, host calls and whether the focus hints were refreshed. In the top bar 0
    // to 2 are tabs, 3 is search, 4 sort, 5 refresh and 6 logout. In area 3, 0 is the player and 1
    // to 4 are the buttons.
    void moves_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("remembered");
        QTest::addColumn<int>("contentCount");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("toArea");
        QTest::addColumn<int>("toIndex");
        QTest::addColumn<QList<int>>("toRemembered");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("refresh");
        const QList<int> none{0, 0, 0, 0};
        // Host: tab 1, 8 category entries.
        QTest::newRow("top: up does nothing") << 0 << 2 << none << 4 << "up" << 0 << 2 << none << QStringList() << false;
        // Entering the categories scrolls to the remembered entry. The offset for entry 3 would be
        // 3 × 45 − 202.5 = −67.5, so it is held at 0.
        QTest::newRow("top: down to remembered category") << 0 << 5 << QList<int>{0, 3, 0, 0} << 4 << "down" << 1 << 3
                                                          << QList<int>{0, 3, 0, 0} << QStringList{"scroll(categories,0)"} << true;
        QTest::newRow("top: left on first tab") << 0 << 0 << none << 4 << "left" << 0 << 0 << none << QStringList() << false;
        // Going from search onto a tab switches to that tab at once, while the way back from tab
        // to search calls nothing on the host.
        QTest::newRow("top: left from search to third tab") << 0 << 3 << none << 4 << "left" << 0 << 2 << none
                                                            << QStringList{"jumpToTab(2)"} << false;
        QTest::newRow("top: left across tabs") << 0 << 2 << none << 4 << "left" << 0 << 1 << none << QStringList{"jumpToTab(1)"} << false;
        QTest::newRow("top: right across tabs") << 0 << 0 << none << 4 << "right" << 0 << 1 << none << QStringList{"jumpToTab(1)"} << false;
        QTest::newRow("top: right from third tab to search") << 0 << 2 << none << 4 << "right" << 0 << 3 << none << QStringList() << false;
        QTest::newRow("top: right on logout") << 0 << 6 << none << 4 << "right" << 0 << 6 << none << QStringList() << false;
        QTest::newRow("categories: up") << 1 << 2 << none << 4 << "up" << 1 << 1 << QList<int>{0, 1, 0, 0}
                                        << QStringList{"scroll(categories,0)"} << true;
        // Leaving upwards goes to the tab in use, which is 1 here, and stores the index being
        // left: the remembered category drops from 3 to 0.
        QTest::newRow("categories: up from first to current tab") << 1 << 0 << QList<int>{0, 3, 0, 0} << 4 << "up" << 0 << 1
                                                                  << none << QStringList() << true;
        // An entry height of 45 in a viewport of 450 centres entry 7 at 7 × 45 − (450 − 45) / 2 =
        // 112.5.
        QTest::newRow("categories: down") << 1 << 6 << none << 4 << "down" << 1 << 7 << QList<int>{0, 7, 0, 0}
                                          << QStringList{"scroll(categories,112.5)"} << true;
        // At the end the position stays and nothing scrolls, but the hints are shown again.
        QTest::newRow("categories: down on last") << 1 << 7 << QList<int>{0, 7, 0, 0} << 4 << "down" << 1 << 7
                                                  << QList<int>{0, 7, 0, 0} << QStringList() << true;
        QTest::newRow("categories: left") << 1 << 2 << none << 4 << "left" << 1 << 2 << none << QStringList() << true;
        QTest::newRow("categories: right to remembered entry") << 1 << 2 << QList<int>{0, 0, 3, 0} << 4 << "right" << 2 << 3
                                                               << QList<int>{0, 2, 3, 0} << QStringList{"scroll(content,98)"} << true;
        // The remembered entry 9 is limited to the last one, 3, for the focus, but the remembered
        // value itself stays 9.
        QTest::newRow("categories: right into shorter list") << 1 << 2 << QList<int>{0, 0, 9, 0} << 4 << "right" << 2 << 3
                                                             << QList<int>{0, 2, 9, 0} << QStringList{"scroll(content,98)"} << true;
        // An empty list has a largest index of −1; the focus must still land on 0 and not on a
        // negative entry.
        QTest::newRow("categories: right into empty list") << 1 << 2 << QList<int>{0, 0, 9, 0} << 0 << "right" << 2 << 0
                                                           << QList<int>{0, 2, 9, 0} << QStringList{"scroll(content,0)"} << true;
        QTest::newRow("list: up") << 2 << 2 << none << 4 << "up" << 2 << 1 << QList<int>{0, 0, 1, 0}
                                  << QStringList{"scroll(content,0)"} << true;
        // Up from the first entry skips the categories and goes to the search field. The index
        // being left is stored, so the list's remembered entry falls from 3 to 0.
        QTest::newRow("list: up from first to search") << 2 << 0 << QList<int>{0, 0, 3, 0} << 4 << "up" << 0 << 3 << none
                                                       << QStringList() << false;
        QTest::newRow("list: down") << 2 << 2 << none << 4 << "down" << 2 << 3 << QList<int>{0, 0, 3, 0}
                                    << QStringList{"scroll(content,98)"} << true;
        QTest::newRow("list: down on last") << 2 << 3 << none << 4 << "down" << 2 << 3 << none << QStringList() << true;
        QTest::newRow("list: down in empty list") << 2 << 0 << none << 0 << "down" << 2 << 0 << none << QStringList() << true;
        // Moving sideways out of the list keeps the current entry, 2, for a later return and takes
        // the remembered category, 3. This direction does not scroll the categories.
        QTest::newRow("list: left to remembered category") << 2 << 2 << QList<int>{0, 3, 0, 0} << 4 << "left" << 1 << 3
                                                           << QList<int>{0, 3, 2, 0} << QStringList() << true;
        // The remembered button 4 is kept but not used: coming from the list, the focus starts on
        // the play button.
        QTest::newRow("list: right always to play button") << 2 << 2 << QList<int>{0, 0, 0, 4} << 4 << "right" << 3 << 1
                                                           << QList<int>{0, 0, 2, 4} << QStringList() << true;
        // From any of the buttons up goes straight to the player; here it passes over 2 and 1. The
        // remembered button is not updated.
        QTest::newRow("info: up from a button to the player") << 3 << 3 << none << 4 << "up" << 3 << 0 << none << QStringList() << false;
        // Above the player comes the sort button of the top bar, not a tab. The index being left
        // is 0, so the remembered button 2 is overwritten.
        QTest::newRow("info: up from the player to sort") << 3 << 0 << QList<int>{0, 0, 0, 2} << 4 << "up" << 0 << 4 << none
                                                          << QStringList() << true;
        QTest::newRow("info: down from the player") << 3 << 0 << none << 4 << "down" << 3 << 1 << QList<int>{0, 0, 0, 1}
                                                    << QStringList() << false;
        QTest::newRow("info: down among buttons") << 3 << 2 << none << 4 << "down" << 3 << 3 << QList<int>{0, 0, 0, 3}
                                                  << QStringList() << true;
        QTest::newRow("info: down on last button") << 3 << 4 << none << 4 << "down" << 3 << 4 << none << QStringList() << true;
        QTest::newRow("info: left to remembered entry") << 3 << 2 << QList<int>{0, 0, 1, 0} << 4 << "left" << 2 << 1
                                                        << QList<int>{0, 0, 1, 2} << QStringList() << true;
        QTest::newRow("info: right") << 3 << 2 << none << 4 << "right" << 3 << 2 << none << QStringList() << true;
    }
    void moves()
    {
        QFETCH(int, area);
        QFETCH(int, index);
        QFETCH(QList<int>, remembered);
        QFETCH(int, contentCount);
        QFETCH(QString, move);
        QFETCH(int, toArea);
        QFETCH(int, toIndex);
        QFETCH(QList<int>, toRemembered);
        QFETCH(QStringList, calls);
        QFETCH(bool, refresh);
        // Eight entries make 7 the last category, which is far enough down for a scroll offset
        // above 0 to appear.
        host->categories = 8;
        host->contentCount = contentCount;
        placeFocus(area, index, remembered);

        // The move methods are called directly, so debounce, key mapping and special views play no
        // part in these rows.
        const std::map<QString, void (TvNavigation::*)()> moveFor{
            {"up", &TvNavigation::_moveUp}, {"down", &TvNavigation::_moveDown},
            {"left", &TvNavigation::_moveLeft}, {"right", &TvNavigation::_moveRight}};
        (nav.get()->*moveFor.at(move))();

        QCOMPARE(nav->focusArea(), toArea);
        QCOMPARE(nav->focusIndex(), toIndex);
        QCOMPARE(nav->areaIndices(), indices(toRemembered));
        QCOMPARE(host->calls, calls);
        // A timer exists from the showing of the hints until their interval has passed. With the
        // default two seconds it is still pending here, which makes it a sign that this move
        // refreshed the hints.
        QCOMPARE(nav->focusStateManager().hintTimer() != nullptr, refresh);
        const bool moved = toArea != area || toIndex != index;
        // Redrawing is tied to an effect: a move that changes no position and shows no hints, such
        // as up in the top bar, must not redraw at all.
        QCOMPARE(host->redraws > 0, moved || refresh);
    }

    // The state column lists the host's conditions as words. It decides what is playing, which
    // content is known and whether that content is a live channel.
    void select_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("toArea");
        const QStringList noLog;
        // The host puts the focus on the tab first, and the navigation then moves on to the first
        // category, so the row ends in area 1.
        QTest::newRow("tab") << 0 << 2 << "" << QStringList{"jumpToTab(2)"} << noLog << 1;
        QTest::newRow("search field") << 0 << 3 << "" << QStringList{"requestFocus(search)"} << noLog << 0;
        QTest::newRow("sort") << 0 << 4 << "" << QStringList{"toggleSort"} << noLog << 0;
        QTest::newRow("refresh") << 0 << 5 << "" << QStringList{"initializeFromConfig"} << noLog << 0;
        QTest::newRow("logout") << 0 << 6 << "" << QStringList{"logout"} << noLog << 0;
        QTest::newRow("list entry") << 2 << 2 << "" << QStringList{"handleItemTap(2)"} << noLog << 2;
        // The navigation passes the index on without checking it against the list of four, so the
        // host's handler has to deal with one out of range.
        QTest::newRow("out of range list entry") << 2 << 9 << "" << QStringList{"handleItemTap(9)"} << noLog << 2;
        QTest::newRow("player, nothing plays") << 3 << 0 << "" << QStringList() << noLog << 3;
        QTest::newRow("player enters full screen") << 3 << 0 << "url" << QStringList{"enterFullScreen"} << noLog << 3;
        QTest::newRow("player in full screen pauses") << 3 << 0 << "url fullscreen" << QStringList{"togglePlayPause"} << noLog << 3;
        QTest::newRow("play selected") << 3 << 1 << "selected" << QStringList{"playContent(selected)"} << noLog << 3;
        QTest::newRow("play without content") << 3 << 1 << "" << QStringList() << noLog << 3;
        // Focused content wins over selected content when both exist. The same order applies to
        // the other buttons that need content.
        QTest::newRow("favourite focused") << 3 << 2 << "focused selected" << QStringList{"toggleFavorite(focused)"} << noLog << 3;
        // One button serves two purposes: a live channel opens the programme guide, and other
        // content opens its details.
        QTest::newRow("guide of a channel") << 3 << 3 << "focused channel" << QStringList{"showEpgDialog(focused)"} << noLog << 3;
        QTest::newRow("details of other content") << 3 << 3 << "selected" << QStringList{"showItemDetails(selected)"} << noLog << 3;
        QTest::newRow("details without content") << 3 << 3 << "" << QStringList() << noLog << 3;
        QTest::newRow("options with player") << 3 << 4 << "player" << QStringList{"showTrackOptions"} << QStringList{"📂 showOptions chamado"} << 3;
        QTest::newRow("options without player") << 3 << 4 << "" << QStringList() << noLog << 3;
    }
    void select()
    {
        QFETCH(int, area);
        QFETCH(int, index);
        QFETCH(QString, state);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, log);
        QFETCH(int, toArea);
        const QStringList flags = state.split(' ', Qt::SkipEmptyParts);
        host->videoUrl = flags.contains("url");
        host->fullScreen = flags.contains("fullscreen");
        host->player = flags.contains("player");
        host->focusedContent = flags.contains("focused");
        host->selectedContent = flags.contains("selected");
        host->liveChannel = flags.contains("channel");
        placeFocus(area, index);

        nav->_selectItem();

        QCOMPARE(host->calls, calls);
        QCOMPARE(logLines, log);
        QCOMPARE(nav->focusArea(), toArea);
        // Only the tab row changes area, and there the focus must start at the top of the
        // categories.
        if (toArea != area)
            QCOMPARE(nav->focusIndex(), 0);
    }

    // The fixed entries depend on the type. Live has two (all, favourites), so c1 sits at index 2;
    // movies and series also have continue watching, so c1 is at 3 and c2 at 4. For series index 5
    // points past both ids and loads nothing.
    void selectCategory_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("allEmpty");
        QTest::addColumn<QStringList>("calls");
        // The full content is requested only while none of it is there; the next row finds it
        // loaded and just clears the selected category.
        QTest::newRow("all, not loaded") << "live" << 0 << true
                                         << QStringList{"setSelectedCategoryId(none)", "loadAllContentForType(live)"};
        QTest::newRow("all, loaded") << "movie" << 0 << false << QStringList{"setSelectedCategoryId(none)"};
        QTest::newRow("favourites") << "movie" << 1 << false << QStringList{"setSelectedCategoryId(favorites_special)"};
        QTest::newRow("continue watching") << "series" << 2 << false << QStringList{"setSelectedCategoryId(continue_special)"};
        QTest::newRow("first live category") << "live" << 2 << false << QStringList{"loadCategoryContent(c1,live)"};
        QTest::newRow("second movie category") << "movie" << 4 << false << QStringList{"loadCategoryContent(c2,movie)"};
        QTest::newRow("beyond the categories") << "series" << 5 << false << QStringList();
    }
    void selectCategory()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        QFETCH(bool, allEmpty);
        QFETCH(QStringList, calls);
        host->type = type;
        host->allContentEmpty = allEmpty;
        // The list remembers entry 3, which lets the checks below tell a reset to 0 from a return
        // to the old entry.
        placeFocus(1, index, {0, 0, 3, 0});

        nav->_selectItem();
        QCOMPARE(host->calls, calls);
        QCOMPARE(nav->focusArea(), 1);  // the focus moves only after the next frame

        // The frame moves the focus into the list, stores the chosen category and scrolls to the
        // top. This also happens for the index past the categories, where nothing was loaded.
        host->runFrame();
        QCOMPARE(nav->focusArea(), 2);
        QCOMPARE(nav->focusIndex(), 0);
        QCOMPARE(nav->areaIndices()[1], index);
        QCOMPARE(host->calls.last(), QStringLiteral("scroll(content,0)"));
    }

    // If the screen goes away before the frame, neither the focus nor the remembered category
    // changes: the slot stays at 0, not 3. Both updates therefore belong to the delayed part,
    // behind the mounted check.
    void selectCategoryAfterScreenWentAway()
    {
        placeFocus(1, 3);
        nav->_selectCategory(3);
        host->mounted = false;
        host->runFrame();
        QCOMPARE(nav->focusArea(), 1);
        QCOMPARE(nav->areaIndices()[1], 0);
    }

    // Select on a category, then ArrowLeft from the list returns to that category.
    void chosenCategoryIsWhereLeftReturns()
    {
        placeFocus(1, 4);
        press(LogicalKey::Enter);
        host->runFrame();
        QCOMPARE(nav->focusArea(), 2);
        // Moves to entry 1 first, so that the return with index 4 can come only from the
        // remembered category and not from the list's own index.
        press(LogicalKey::ArrowDown);
        press(LogicalKey::ArrowLeft);
        QCOMPARE(nav->focusArea(), 1);
        QCOMPARE(nav->focusIndex(), 4);
    }

    // The remembered indices are 1 for the categories and 3 for the list. Each row starts
    // elsewhere, so the result shows whether the old index was kept, restored or reset.
    void back_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("toArea");
        QTest::addColumn<int>("toIndex");
        QTest::addColumn<QStringList>("calls");
        // The new position comes from the host's own exitFullScreen, which keeps index 0; the
        // remembered entry 3 is not restored.
        QTest::newRow("full screen") << 3 << 0 << "fullscreen" << 2 << 0 << QStringList{"exitFullScreen"};
        // An error takes precedence over the area: from the top bar the message is cleared and the
        // player is not stopped. The index 2 is carried into the categories unchanged.
        QTest::newRow("error view") << 0 << 2 << "error" << 1 << 2 << QStringList{"clearErrorMessage"};
        QTest::newRow("information restores the list index") << 3 << 1 << "" << 2 << 3 << QStringList{"scroll(content,98)"};
        QTest::newRow("list to remembered category") << 2 << 2 << "" << 1 << 1 << QStringList();
        // Goes to the first tab position, not to the tab in use as ArrowUp does, and without a tab
        // change: the host stays on tab 1.
        QTest::newRow("categories to first tab") << 1 << 3 << "" << 0 << 0 << QStringList();
        QTest::newRow("top bar stops the player") << 0 << 4 << "" << 0 << 4 << QStringList{"stopPlayer"};
    }
    void back()
    {
        QFETCH(int, area);
        QFETCH(int, index);
        QFETCH(QString, state);
        QFETCH(int, toArea);
        QFETCH(int, toIndex);
        QFETCH(QStringList, calls);
        host->fullScreen = state == "fullscreen";
        host->errorMessage = state == "error";
        placeFocus(area, index, {0, 1, 3, 0});

        nav->_handleBack();

        QCOMPARE(nav->focusArea(), toArea);
        QCOMPARE(nav->focusIndex(), toIndex);
        QCOMPARE(host->calls, calls);
        // Going back from the list stores the entry being left, so a later visit can return to it.
        if (area == 2)
            QCOMPARE(nav->areaIndices()[2], index);
    }

    // From list entry 3, ArrowRight goes to the play button (index 1). A back key there keeps
    // index 1 for the list; the platform's back request restores the remembered entry 3.
    void backFromInformation_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("back key") << true << 1 << QStringList{"releaseFocus(player)", "requestFocus(screen)"};
        QTest::newRow("platform back") << false << 3 << QStringList{"scroll(content,98)"};
    }
    void backFromInformation()
    {
        QFETCH(bool, byKey);
        QFETCH(int, listIndex);
        QFETCH(QStringList, calls);
        placeFocus(2, 3);
        // This press also stores entry 3 as the list's remembered index, which is the value the
        // platform's back request restores.
        press(LogicalKey::ArrowRight);
        QCOMPARE(nav->focusArea(), 3);
        host->calls.clear();
        if (byKey)
            QCOMPARE(press(LogicalKey::Backspace), TvNavigation::KeyResult::Handled);
        else
            nav->_handleBack();
        QCOMPARE(nav->focusArea(), 2);
        QCOMPARE(nav->focusIndex(), listIndex);
        QCOMPARE(host->calls, calls);
    }

    // On the player position the key handling takes the player's keyboard focus first, and the
    // select keys enter full screen even when nothing plays.
    void playerPositionKeys_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("toArea");
        // Differs from _selectItem on the same position, which does nothing without a video. The
        // key handling enters full screen before that method's check matters.
        QTest::newRow("Enter") << LogicalKey::Enter << false << QStringList{"requestFocus(player)", "enterFullScreen"} << 3;
        QTest::newRow("space") << LogicalKey::Space << false << QStringList{"requestFocus(player)", "enterFullScreen"} << 3;
        QTest::newRow("play/pause") << LogicalKey::MediaPlayPause << false << QStringList{"requestFocus(player)", "togglePlayPause"} << 3;
        QTest::newRow("ArrowDown") << LogicalKey::ArrowDown << false << QStringList{"requestFocus(player)"} << 3;
        // The key that hands the player the keys seeks as well, while something plays.
        QTest::newRow("ArrowRight seeks") << LogicalKey::ArrowRight << true << QStringList{"requestFocus(player)", "seekPlayer(forward)"} << 3;
        QTest::newRow("ArrowLeft seeks") << LogicalKey::ArrowLeft << true << QStringList{"requestFocus(player)", "seekPlayer(back)"} << 3;
        // With nothing to seek in, the arrow keeps its normal meaning and goes to the content
        // list, though the player has already been given the keyboard focus.
        QTest::newRow("ArrowLeft, nothing plays") << LogicalKey::ArrowLeft << false << QStringList{"requestFocus(player)"} << 2;
    }
    void playerPositionKeys()
    {
        QFETCH(LogicalKey, key);
        QFETCH(bool, plays);
        QFETCH(QStringList, calls);
        QFETCH(int, toArea);
        // Only the video address decides between seeking and moving; the separate player flag
        // stays false in these rows.
        host->videoUrl = plays;
        placeFocus(3, 0);
        QCOMPARE(press(key), TvNavigation::KeyResult::Handled);
        QCOMPARE(host->calls, calls);
        QCOMPARE(nav->focusArea(), toArea);
    }

    // Select on the play button goes through the key map to the action of the button.
    void actionBarSelectByKey()
    {
        // Without any content the play button does nothing, so one source has to be set for a call
        // to appear.
        host->selectedContent = true;
        placeFocus(3, 1);
        QCOMPARE(press(LogicalKey::Select), TvNavigation::KeyResult::Handled);
        // No focus request for the player comes first: on a button the keys stay with the
        // navigation, unlike on player position 0.
        QCOMPARE(host->calls, QStringList{"playContent(selected)"});
    }

    // Back after full screen entered from the player position leaves it again.
    void backLeavesFullScreenEnteredFromPlayer()
    {
        placeFocus(3, 0);
        // No video is set, so this also relies on the select keys entering full screen from the
        // player position regardless.
        press(LogicalKey::Select);
        QVERIFY(host->fullScreen);
        QCOMPARE(press(LogicalKey::GoBack), TvNavigation::KeyResult::Handled);
        QVERIFY(!host->fullScreen);
        QCOMPARE(nav->focusArea(), 2);
    }

    // In the error view the navigation keys are consumed without effect. Select and Enter start
    // loading again, and Backspace and Escape dismiss the message and go to the categories. GoBack
    // as a key is consumed too; the platform's back request clears the error through _handleBack.
    void errorViewKeys_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("toArea");
        QTest::newRow("ArrowUp") << LogicalKey::ArrowUp << QStringList() << 2;
        QTest::newRow("ArrowLeft") << LogicalKey::ArrowLeft << QStringList() << 2;
        QTest::newRow("GoBack") << LogicalKey::GoBack << QStringList() << 2;
        QTest::newRow("Select") << LogicalKey::Select << QStringList{"initializeFromConfig"} << 2;
        QTest::newRow("Enter") << LogicalKey::Enter << QStringList{"initializeFromConfig"} << 2;
        QTest::newRow("Backspace") << LogicalKey::Backspace << QStringList{"clearErrorMessage"} << 1;
        QTest::newRow("Escape") << LogicalKey::Escape << QStringList{"clearErrorMessage"} << 1;
    }
    void errorViewKeys()
    {
        QFETCH(LogicalKey, key);
        QFETCH(QStringList, calls);
        QFETCH(int, toArea);
        host->errorMessage = true;
        placeFocus(2, 1);
        QCOMPARE(press(key), TvNavigation::KeyResult::Handled);
        QCOMPARE(host->calls, calls);
        QCOMPARE(nav->focusArea(), toArea);
        // The index is carried over even where the area changes: the remembered category is 0, yet
        // the focus lands on 1.
        QCOMPARE(nav->focusIndex(), 1);
    }

    // In full screen only the three back keys are acted on. The rest are logged by name and
    // returned as ignored, so that the player's own menus can receive them, the play/pause key
    // included.
    void fullScreenKeys_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("log");
        const QString propagated = QStringLiteral("📺 RC FULL: Propagando tecla %1 para os menus do player");
        QTest::newRow("Backspace") << LogicalKey::Backspace << true << "📺 RC: Saindo da tela cheia";
        QTest::newRow("Escape") << LogicalKey::Escape << true << "📺 RC: Saindo da tela cheia";
        QTest::newRow("GoBack") << LogicalKey::GoBack << true << "📺 RC: Saindo da tela cheia";
        QTest::newRow("ArrowLeft") << LogicalKey::ArrowLeft << false << propagated.arg("ArrowLeft");
        QTest::newRow("Enter") << LogicalKey::Enter << false << propagated.arg("Enter");
        QTest::newRow("MediaPlayPause") << LogicalKey::MediaPlayPause << false << propagated.arg("MediaPlayPause");
        QTest::newRow("space") << LogicalKey::Space << false << propagated.arg("Space");
    }
    void fullScreenKeys()
    {
        QFETCH(LogicalKey, key);
        QFETCH(bool, handled);
        QFETCH(QString, log);
        host->fullScreen = true;
        placeFocus(3, 0);
        const auto result = press(key);
        QCOMPARE(result, handled ? TvNavigation::KeyResult::Handled : TvNavigation::KeyResult::Ignored);
        QCOMPARE(logLines, QStringList{log});
        // The player takes the keyboard focus before the key is judged, so this request comes
        // first for handled and ignored keys alike.
        QStringList calls{"requestFocus(player)"};
        if (handled)
            calls << "exitFullScreen";
        QCOMPARE(host->calls, calls);
    }

    // While the field has the keyboard focus, the keys that end the input are handled and the
    // others are passed on to the field. Backspace must be among the latter, although elsewhere it
    // means back.
    void searchFieldKeys_data()
    {
        QTest::addColumn<LogicalKey>("key");
        QTest::addColumn<bool>("handled");
        QTest::newRow("Enter") << LogicalKey::Enter << true;
        QTest::newRow("Select") << LogicalKey::Select << true;
        QTest::newRow("Escape") << LogicalKey::Escape << true;
        QTest::newRow("space is typed") << LogicalKey::Space << false;
        QTest::newRow("Backspace is typed") << LogicalKey::Backspace << false;
        QTest::newRow("ArrowLeft moves the cursor") << LogicalKey::ArrowLeft << false;
        QTest::newRow("other") << LogicalKey::Other << false;
    }
    void searchFieldKeys()
    {
        QFETCH(LogicalKey, key);
        QFETCH(bool, handled);
        // It is the keyboard focus that makes the keys go to the field. The navigation can stand
        // on index 3 without it, and then the arrows move as usual.
        host->keyboardFocus = FocusTarget::Search;
        placeFocus(0, 3);
        QCOMPARE(press(key), handled ? TvNavigation::KeyResult::Handled : TvNavigation::KeyResult::Ignored);
        // The field lets go before the screen takes over. Afterwards the navigation is still on
        // the search position, so Select can open it again.
        const QStringList calls{"releaseFocus(search)", "requestFocus(screen)"};
        QCOMPARE(host->calls, handled ? calls : QStringList());
        QCOMPARE(nav->focusIndex(), 3);
    }

    // The debounce comes first: a fast second press in the search field is swallowed, not typed.
    void searchFieldKeysAreDebounced()
    {
        host->keyboardFocus = FocusTarget::Search;
        // This key is left to the field and reported as ignored, but it passed the debounce and so
        // its time counts for the next press.
        press(LogicalKey::Other);
        g_nowMs += 100;
        // Enter would normally leave the field. Only 100 ms have passed, so it is consumed with no
        // effect and the field keeps the focus.
        QCOMPARE(nav->_handleTvKeyEvent(keyPress(LogicalKey::Enter)), TvNavigation::KeyResult::Handled);
        QVERIFY(host->calls.isEmpty());
        QVERIFY(host->hasKeyboardFocus(FocusTarget::Search));
    }

    // The result is the last valid index, so an empty list gives −1 and callers have to limit it
    // before using it as a position. The categories give 5 − 1 = 4 from the host's default count,
    // and an unknown area gives 0.
    void maxIndexForArea_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("contentCount");
        QTest::addColumn<int>("max");
        QTest::newRow("top bar") << 0 << 4 << 6;
        QTest::newRow("categories") << 1 << 4 << 4;
        QTest::newRow("list") << 2 << 4 << 3;
        QTest::newRow("empty list") << 2 << 0 << -1;
        QTest::newRow("information") << 3 << 4 << 4;
        QTest::newRow("unknown area") << 7 << 4 << 0;
    }
    void maxIndexForArea()
    {
        QFETCH(int, area);
        QFETCH(int, contentCount);
        QFETCH(int, max);
        host->contentCount = contentCount;
        QCOMPARE(nav->_getMaxIndexForArea(FocusArea::Area(area)), max);
    }

    void scrollToIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<QStringList>("calls");
        // An entry is centred in the viewport. With a height of 98 this is 10 × 98 − (490 − 98) /
        // 2 = 980 − 196 = 784.
        QTest::newRow("entry to the middle") << 10 << 490.0 << 5000.0 << QStringList{"scroll(content,784)"};
        // 98 − 196 is negative, so the offset is held at 0.
        QTest::newRow("kept at the top") << 1 << 490.0 << 5000.0 << QStringList{"scroll(content,0)"};
        // 40 × 98 − 196 = 3724 lies past the end of this list, so its maximum of 3000 is used.
        QTest::newRow("kept at the end") << 40 << 490.0 << 3000.0 << QStringList{"scroll(content,3000)"};
        QTest::newRow("list not shown") << 10 << -1.0 << 0.0 << QStringList();
    }
    void scrollToIndex()
    {
        QFETCH(int, index);
        QFETCH(double, viewport);
        QFETCH(double, maxOffset);
        QFETCH(QStringList, calls);
        // A negative viewport in the data stands for a list that is not on display, for which the
        // host returns no geometry.
        host->contentGeometry = viewport < 0 ? std::nullopt : std::optional(ScrollGeometry{viewport, maxOffset});
        nav->_scrollToIndex(ScrollList::Content, index, TvNavigation::contentEntryHeight);
        QCOMPARE(host->calls, calls);
    }

    // The order of choice is the list entry under the focus, then the stored focused content, then
    // the selected content, then none. Asking on a valid list entry has a side effect: the host is
    // told to store that entry as the focused content. With four entries, index 4 is one too far
    // and falls through to the stored one.
    void focusedContent_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("list entry") << 2 << 3 << "focused selected" << "entry 3" << QStringList{"storeFocusedContent(3)"};
        QTest::newRow("list index out of range") << 2 << 4 << "focused selected" << "focused" << QStringList();
        QTest::newRow("information area") << 3 << 1 << "focused selected" << "focused" << QStringList();
        QTest::newRow("only selected") << 3 << 1 << "selected" << "selected" << QStringList();
        QTest::newRow("nothing") << 3 << 1 << "" << "none" << QStringList();
    }
    void focusedContent()
    {
        QFETCH(int, area);
        QFETCH(int, index);
        QFETCH(QString, state);
        QFETCH(QString, content);
        QFETCH(QStringList, calls);
        host->focusedContent = state.contains("focused");
        host->selectedContent = state.contains("selected");
        placeFocus(area, index);
        QCOMPARE(refText(nav->_getFocusedContent()), content);
        QCOMPARE(host->calls, calls);
    }

    // One pending timer: every call runs the callback at once and restarts the single timer.
    void hintTimerRestarts()
    {
        FocusStateManager manager(std::chrono::milliseconds(300));
        int calls = 0;
        const auto count = [&calls] { ++calls; };
        manager.showHintsTemporarily(count);
        QCOMPARE(calls, 1);
        // Kept so that the second call can be shown to reuse this timer object instead of adding
        // another.
        const QTimer *first = manager.hintTimer();
        QVERIFY(first);
        QTest::qWait(50);
        manager.showHintsTemporarily(count);
        QCOMPARE(calls, 2);
        QCOMPARE(manager.hintTimer(), first);
        // 50 ms of the 300 have passed, so a timer that had not been restarted would have at most
        // about 250 left.
        QVERIFY(first->remainingTime() > 250);
        // The third call comes from the timer itself once the interval has run out.
        QTRY_COMPARE(calls, 3);
        QVERIFY(!manager.hintTimer());
        // A further wait shows that the timer fires once and that the two earlier calls did not
        // leave a second pending callback.
        QTest::qWait(120);
        QCOMPARE(calls, 3);
    }

    // Cancelling drops the late callback but cannot undo the immediate one, so the count stays at
    // 1 after well over the 30 ms interval.
    void hintTimerCancel()
    {
        FocusStateManager manager(std::chrono::milliseconds(30));
        int calls = 0;
        manager.showHintsTemporarily([&calls] { ++calls; });
        manager.cancelHintTimer();
        QVERIFY(!manager.hintTimer());
        QTest::qWait(80);
        QCOMPARE(calls, 1);
    }

    // A move redraws at once and once more after the interval, unless the screen has gone away.
    void hintRedraw_data()
    {
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<bool>("disposed");
        QTest::addColumn<int>("lateRedraws");
        QTest::newRow("shown") << true << false << 1;
        QTest::newRow("gone") << false << false << 0;
        QTest::newRow("disposed") << true << true << 0;
    }
    void hintRedraw()
    {
        QFETCH(bool, mounted);
        QFETCH(bool, disposed);
        QFETCH(int, lateRedraws);
        // Replaces the pair made in init, whose two-second interval would outlast the wait below.
        startInTvMode(std::chrono::milliseconds(30));
        placeFocus(1, 2);
        // Left on a category changes no position, so the one redraw counted next comes from
        // showing the hints.
        nav->_moveLeft();
        QCOMPARE(host->redraws, 1);
        // Changed only after the move, so the timer is already running when the screen goes away
        // and the late callback itself has to check for it.
        host->mounted = mounted;
        if (disposed)
            nav->dispose();
        // Five times the interval, so a late redraw has had time to happen, and its absence in the
        // other rows means something.
        QTest::qWait(150);
        QCOMPARE(host->redraws, 1 + lateRedraws);
    }
};

// Supplies the application object and its event handling, which the hint timers need to fire
// during the waits.
QTEST_MAIN(TestTvNavigation)
#include "tst_tv_navigation.moc"
