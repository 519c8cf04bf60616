/*
 * Adapts the main screen to the TvNavigationHost interface, so that the TV navigation can read and
 * drive it without knowing its classes. The navigation calls in with tab numbers, list indices and
 * FocusedContentRef values, and contentOf resolves such a reference to the ContentItem it stands
 * for. The object's one field is a reference to the screen state.
 */
#pragma once

#include "screens/player/common/content_item.h"
#include "screens/player/tv/tv_navigation_host.h"



namespace velmora {

class PlayerScreenState;

// The main screen as the TV navigation sees it: reads and operations go to the screen state;
// keyboard focus and list scrolling go to the window's items, found by their object names.
class ScreenTvHost : public TvNavigationHost
{
public:
    // Keeps a reference to the screen, which must therefore outlive this host.
    explicit ScreenTvHost(PlayerScreenState &screen) : m_screen(screen) {}

    // The navigation's delayed callbacks ask this first and do nothing once it is false.
    [[nodiscard]] bool isMounted() const override;
    [[nodiscard]] QSize screenSize() const override;
    void redraw() override;
    void afterNextFrame(std::function<void()> callback) override;

    [[nodiscard]] int currentTab() const override;
    void jumpToTab(int index) override;
    [[nodiscard]] ContentType currentContentType() const override;
    [[nodiscard]] int categoriesCount() const override;
    [[nodiscard]] QStringList categoryIds() const override;
    [[nodiscard]] int currentContentCount() const override;
    [[nodiscard]] bool isAllContentEmpty(ContentType type) const override;
    // The navigation passes nullopt for the entry without a category filter, and the fixed ids
    // favorites_special and continue_special for the special entries.
    void setSelectedCategoryId(const std::optional<QString> &categoryId) override;
    void loadAllContentForType(ContentType type) override;
    void loadCategoryContent(const QString &categoryId, ContentType type) override;
    void handleItemTap(int index) override;
    void toggleSort() override;
    void initializeFromConfig() override;
    void logout() override;

    [[nodiscard]] bool hasVideoUrl() const override;
    [[nodiscard]] bool isFullScreen() const override;
    [[nodiscard]] bool hasPlayer() const override;
    void enterFullScreen() override;
    void exitFullScreen() override;
    void togglePlayPause() override;
    // The navigation passes true for ArrowRight and false for ArrowLeft.
    void seekPlayer(bool forward) override;
    void showTrackOptions() override;
    void stopPlayer() override;
    // Called with an index already checked against currentContentCount, just before the navigation
    // hands out a ListEntry reference to the same index.
    void storeFocusedContent(int listIndex) override;
    [[nodiscard]] bool hasFocusedContent() const override;
    [[nodiscard]] bool hasSelectedContent() const override;
    [[nodiscard]] bool isLiveChannel(const FocusedContentRef &content) const override;
    void playContent(const FocusedContentRef &content) override;
    void toggleFavorite(const FocusedContentRef &content) override;
    void showEpgDialog(const FocusedContentRef &content) override;
    void showItemDetails(const FocusedContentRef &content) override;

    [[nodiscard]] bool hasErrorMessage() const override;
    void clearErrorMessage() override;

    [[nodiscard]] bool hasKeyboardFocus(FocusTarget target) const override;
    void requestKeyboardFocus(FocusTarget target) override;
    void releaseKeyboardFocus(FocusTarget target) override;
    // Without a value the navigation skips the scroll.
    [[nodiscard]] std::optional<ScrollGeometry> scrollGeometry(ScrollList list) const override;
    void animateScrollTo(ScrollList list, double offset) override;

private:
    [[nodiscard]] ContentItem contentOf(const FocusedContentRef &content) const;

    PlayerScreenState &m_screen;
};

} // namespace velmora
