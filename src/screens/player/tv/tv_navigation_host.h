#pragma once

#include "screens/player/common/content_type.h"
#include "screens/player/tv/tv_focus.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

// Which entry of the screen the TV focus designates: an entry of the current content list (the
// screen stores it as its focused content), the stored focused content, the selected content, or
// nothing. The screen maps it to the content item itself.
struct FocusedContentRef
{
    enum class Source { None, ListEntry, Focused, Selected };

    Source source{Source::None};
    int listIndex{-1};  // only for ListEntry

    [[nodiscard]] bool isSet() const { return source != Source::None; }
    friend bool operator==(const FocusedContentRef &, const FocusedContentRef &) = default;
};

using FocusTarget = TvFocus::FocusTarget;
using ScrollList = TvFocus::ScrollList;

// Size of a scrollable list as laid out now.
struct ScrollGeometry
{
    double viewportHeight{0};
    double maxOffset{0};
};

// Everything the TV navigation reads from or asks of the main screen. The main screen implements
// it; the navigation owns only the focus position, the debounce time and the hint timer. Setters
// change a field only; the navigation redraws after them. Screen operations redraw by themselves.
class TvNavigationHost
{
public:
    virtual ~TvNavigationHost() = default;

    // Screen life and drawing.
    [[nodiscard]] virtual bool isMounted() const = 0;
    [[nodiscard]] virtual QSize screenSize() const = 0;
    virtual void redraw() = 0;
    // The callback may touch the navigation: drop pending ones when the screen is destroyed.
    virtual void afterNextFrame(std::function<void()> callback) = 0;

    // Tabs and catalogue of the current content type.
    [[nodiscard]] virtual int currentTab() const = 0;
    virtual void jumpToTab(int index) = 0;  // without animation; runs the tab change
    [[nodiscard]] virtual ContentType currentContentType() const = 0;
    [[nodiscard]] virtual int categoriesCount() const = 0;  // entries of the category list
    [[nodiscard]] virtual QStringList categoryIds() const = 0;  // the provider categories, in order
    [[nodiscard]] virtual int currentContentCount() const = 0;
    [[nodiscard]] virtual bool isAllContentEmpty(ContentType type) const = 0;
    virtual void setSelectedCategoryId(const std::optional<QString> &categoryId) = 0;
    virtual void loadAllContentForType(ContentType type) = 0;
    virtual void loadCategoryContent(const QString &categoryId, ContentType type) = 0;
    virtual void handleItemTap(int index) = 0;
    virtual void toggleSort() = 0;
    virtual void initializeFromConfig() = 0;
    virtual void logout() = 0;

    // Playback and the focused content.
    [[nodiscard]] virtual bool hasVideoUrl() const = 0;
    [[nodiscard]] virtual bool isFullScreen() const = 0;
    [[nodiscard]] virtual bool hasPlayer() const = 0;
    virtual void enterFullScreen() = 0;
    virtual void exitFullScreen() = 0;
    virtual void togglePlayPause() = 0;
    // Seeks what plays by 10 s, forward or back.
    virtual void seekPlayer(bool forward) = 0;
    // Opens the player's audio and subtitle menu, which takes the keys until it closes.
    virtual void showTrackOptions() = 0;
    virtual void stopPlayer() = 0;
    virtual void storeFocusedContent(int listIndex) = 0;
    [[nodiscard]] virtual bool hasFocusedContent() const = 0;
    [[nodiscard]] virtual bool hasSelectedContent() const = 0;
    [[nodiscard]] virtual bool isLiveChannel(const FocusedContentRef &content) const = 0;
    virtual void playContent(const FocusedContentRef &content) = 0;
    virtual void toggleFavorite(const FocusedContentRef &content) = 0;
    virtual void showEpgDialog(const FocusedContentRef &content) = 0;
    virtual void showItemDetails(const FocusedContentRef &content) = 0;

    // The error view.
    [[nodiscard]] virtual bool hasErrorMessage() const = 0;
    virtual void clearErrorMessage() = 0;  // errorMessage "" and isLoading false

    // Keyboard focus and scrolling.
    [[nodiscard]] virtual bool hasKeyboardFocus(FocusTarget target) const = 0;
    virtual void requestKeyboardFocus(FocusTarget target) = 0;
    virtual void releaseKeyboardFocus(FocusTarget target) = 0;
    // Null while the list is not shown (portrait layout, not built yet).
    [[nodiscard]] virtual std::optional<ScrollGeometry> scrollGeometry(ScrollList list) const = 0;
    // Animates the list to the offset in 300 ms with an ease-out cubic curve.
    virtual void animateScrollTo(ScrollList list, double offset) = 0;
};

} // namespace velmora
