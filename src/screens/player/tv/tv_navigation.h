#pragma once

#include "screens/player/tv/focus_state_manager.h"
#include "screens/player/tv/tv_navigation_controller.h"
#include "screens/player/tv/tv_focus.h"
#include "screens/player/tv/tv_navigation_host.h"

#include <array>
#include <memory>

namespace velmora {

// TV focus of the main screen: the focus position (a focus area and the index inside it), the key
// handling with its 150 ms debounce, the moves, select and back.
// The main screen owns one and calls it from its key scope; everything it changes on the screen
// goes through the host.
class TvNavigation
{
public:
    enum class KeyResult { Handled, Ignored };

    static constexpr int debounceMs = 150;
    static constexpr int categoryEntryHeight = 45;
    static constexpr int contentEntryHeight = 98;

    // The position lives with the screen, whose own operations move it too.
    TvNavigation(TvNavigationHost &host, TvFocus &position,
                 std::chrono::milliseconds hintInterval = std::chrono::seconds(2));

    [[nodiscard]] FocusArea::Area focusArea() const { return m_position.area(); }
    [[nodiscard]] int focusIndex() const { return m_position.index(); }
    [[nodiscard]] const std::array<int, FocusArea::count> &areaIndices() const { return m_position.areaIndices(); }
    [[nodiscard]] qint64 lastKeyEventMs() const { return m_position.lastKeyEventMs(); }
    [[nodiscard]] bool isTvMode() const { return m_position.isTvMode(); }
    [[nodiscard]] const TVNavigationController *tvNavigation() const { return m_tvNavigation.get(); }
    [[nodiscard]] const FocusStateManager &focusStateManager() const { return m_focusStateManager; }

    // For the screen's own operations that place the focus (tab tap, item tap, full screen...).
    // They redraw by themselves, so these do not.
    void setFocusPosition(FocusArea::Area area, int index);
    void rememberIndex(FocusArea::Area area, int index);

    // Decides TV mode from the screen size; the first call decides for the screen's lifetime.
    void _initializeTVNavigation();
    KeyResult _handleTvKeyEvent(const TvKeyEvent &event);
    void _moveUp();
    void _moveDown();
    void _moveLeft();
    void _moveRight();
    [[nodiscard]] int _getMaxIndexForArea(FocusArea::Area area) const;
    void _selectItem();
    void _selectCategory(int index);
    void _handleBack();
    void _scrollToFocusedIndex();
    void _scrollToIndex(ScrollList list, int index, int entryHeight);
    FocusedContentRef _getFocusedContent();
    void _showNavigationHintsTemporarily();
    // The screen's disposal: no redraw may follow.
    void dispose();

private:
    [[nodiscard]] bool passesDebounce();
    KeyResult handleSearchFieldKey(LogicalKey key);
    void handleErrorViewKey(LogicalKey key);
    KeyResult handleFullScreenKey(const TvKeyEvent &event);
    std::optional<KeyResult> handleInformationAreaKey(LogicalKey key);

    void moveTo(FocusArea::Area area, int index);
    void moveToRemembered(FocusArea::Area area, int index);
    void stepWithinList(int step);
    void stepAlongTopBar(int step);
    void leaveErrorView();
    void selectTopBar(int index);
    void selectInformation(int index);

    TvNavigationHost &m_host;
    TvFocus &m_position;
    FocusStateManager m_focusStateManager;
    std::unique_ptr<TVNavigationController> m_tvNavigation;
    bool m_tvModeDecided{false};
};

} // namespace velmora
