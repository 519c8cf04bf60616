/*
 * Connects the TV focus control to the main screen: it answers questions about the screen's state
 * and passes commands on to the part responsible, such as the catalogue, the playback flow or the
 * personal lists. It keeps no copy of that state here, so answers are read from the screen at the
 * moment of the call. Actions on an item receive a FocusedContentRef, which contentOf turns into
 * the item itself. Keyboard focus and scrolling are requested by signals, which leaves the move
 * itself to whoever receives them.
 */
#include "screens/player/tv/screen_tv_host.h"

#include "platform/window_placement.h"
#include "screens/player/player_screen_state.h"
#include "widgets/video_player_widget.h"

#include <algorithm>

namespace velmora {

bool ScreenTvHost::isMounted() const { return m_screen.isMounted(); }

QSize ScreenTvHost::screenSize() const
{
    // A maximised window is judged by its plain size: maximising a desktop window, in this run or
    // the one before, does not make it a TV.
    const QQuickWindow *window = m_screen.window();
    // Without a window the result is a default QSize, which is invalid (-1 by -1).
    return window ? normalWindowSize(*window) : QSize();
}

void ScreenTvHost::redraw() { m_screen.redraw(); }

void ScreenTvHost::afterNextFrame(std::function<void()> callback)
{
    // The screen state is the connection's context: a callback pending when it goes is dropped.
    QQuickWindow *window = m_screen.window();
    if (!window) {
        // There is no frame to wait for, so the callback goes through the event loop. It still
        // runs after the caller has returned, as it does when a window exists.
        QMetaObject::invokeMethod(&m_screen, std::move(callback), Qt::QueuedConnection);
        return;
    }
    // frameSwapped can come from the render thread; with the screen state as context the callback
    // runs in that object's thread. Single-shot keeps it from running again on later frames.
    QObject::connect(window, &QQuickWindow::frameSwapped, &m_screen, std::move(callback), Qt::SingleShotConnection);
    // An idle window draws no frames by itself, so without this request the callback could wait
    // indefinitely.
    window->update();
}

int ScreenTvHost::currentTab() const { return m_screen.catalogue().currentTab(); }
void ScreenTvHost::jumpToTab(int index) { m_screen.catalogue().changeTab(index); }
ContentType ScreenTvHost::currentContentType() const { return m_screen.catalogue()._getCurrentType(); }

int ScreenTvHost::categoriesCount() const
{
    const Catalogue &catalogue = m_screen.catalogue();
    return catalogue._getCategoriesCount(catalogue._getCurrentType());
}

// The ids come in the order of the current type's category list, so a position here matches the
// position there. A type without categories gives an empty list.
QStringList ScreenTvHost::categoryIds() const
{
    QStringList ids;
    const Catalogue &catalogue = m_screen.catalogue();
    for (const Category &category : catalogue.lists().categoriesByType.value(catalogue._getCurrentType()))
        ids << category.id;
    return ids;
}

int ScreenTvHost::currentContentCount() const { return m_screen.catalogue().contentCount(); }

bool ScreenTvHost::isAllContentEmpty(ContentType type) const
{
    return m_screen.catalogue().lists().allContentByType.value(type).isEmpty();
}

// No id selects the default SelectedCategory. The two reserved ids have to be tested before the
// last branch, which would otherwise pass them on as a provider's category.
void ScreenTvHost::setSelectedCategoryId(const std::optional<QString> &categoryId)
{
    SelectedCategory selected;
    if (!categoryId)
        selected = {};
    else if (*categoryId == QLatin1String(SelectedCategory::favoritesId))
        selected = {SelectedCategory::Kind::Favorites, {}};
    else if (*categoryId == QLatin1String(SelectedCategory::continueId))
        selected = {SelectedCategory::Kind::ContinueWatching, {}};
    else
        selected = SelectedCategory::provider(*categoryId);
    m_screen.catalogue().setSelectedCategory(selected);
}

void ScreenTvHost::loadAllContentForType(ContentType type) { m_screen.catalogue()._loadAllContentForType(type); }

void ScreenTvHost::loadCategoryContent(const QString &categoryId, ContentType type)
{
    m_screen.catalogue()._loadCategoryContent(categoryId, type);
}

void ScreenTvHost::handleItemTap(int index) { m_screen._handleItemTap(index); }
void ScreenTvHost::toggleSort() { m_screen.catalogue().toggleSort(); }
void ScreenTvHost::initializeFromConfig() { m_screen._initializeFromConfig(); }
void ScreenTvHost::logout() { m_screen._logout(); }

bool ScreenTvHost::hasVideoUrl() const { return !m_screen.playback().videoUrl().isEmpty(); }
bool ScreenTvHost::isFullScreen() const { return m_screen.fullScreen().isFullScreen(); }
bool ScreenTvHost::hasPlayer() const { return m_screen.playerKey()->currentWidget() != nullptr; }
void ScreenTvHost::enterFullScreen() { m_screen.fullScreen()._enterFullScreen(); }
void ScreenTvHost::exitFullScreen() { m_screen.fullScreen()._exitFullScreen(); }
void ScreenTvHost::togglePlayPause() { m_screen.playback()._togglePlayPause(); }
void ScreenTvHost::showTrackOptions() { Q_EMIT m_screen.actions()->optionsRequested(); }

// Does nothing while no player widget exists.
void ScreenTvHost::seekPlayer(bool forward)
{
    if (VideoPlayerWidget *player = m_screen.playerKey()->currentWidget())
        forward ? player->seekForward() : player->seekBackward();
}

void ScreenTvHost::stopPlayer() { m_screen.playback()._stopPlayer(); }

// The index has to be a valid row of the list shown now, as it is not checked here. The stored
// item is what contentOf later returns for the Focused source, independent of the row it came
// from.
void ScreenTvHost::storeFocusedContent(int listIndex)
{
    m_screen.setFocusedContent(m_screen.catalogue().contentModel()->content().at(listIndex));
}

// std::monostate is the alternative of ContentItem that stands for no content.
bool ScreenTvHost::hasFocusedContent() const
{
    return !std::holds_alternative<std::monostate>(m_screen.focusedContent());
}

bool ScreenTvHost::hasSelectedContent() const
{
    return !std::holds_alternative<std::monostate>(m_screen.playback().selectedContent());
}

// A ListEntry is looked up in the list as it is at the time of the call, so its index has to be
// valid for the rows shown then; the Focused and Selected sources do not depend on a row. None
// gives a default ContentItem.
ContentItem ScreenTvHost::contentOf(const FocusedContentRef &content) const
{
    switch (content.source) {
    case FocusedContentRef::Source::ListEntry: return m_screen.catalogue().contentModel()->content().at(content.listIndex);
    case FocusedContentRef::Source::Focused: return m_screen.focusedContent();
    case FocusedContentRef::Source::Selected: return m_screen.playback().selectedContent();
    case FocusedContentRef::Source::None: break;
    }
    return {};
}

bool ScreenTvHost::isLiveChannel(const FocusedContentRef &content) const
{
    return std::holds_alternative<Channel>(contentOf(content));
}

void ScreenTvHost::playContent(const FocusedContentRef &content) { m_screen.playback()._playContent(contentOf(content)); }

void ScreenTvHost::toggleFavorite(const FocusedContentRef &content)
{
    m_screen.personalLists()._toggleFavorite(contentOf(content));
}

void ScreenTvHost::showEpgDialog(const FocusedContentRef &content)
{
    // Kept in a local because std::get_if returns a pointer into it. For an item that is not a
    // Channel the call does nothing.
    const ContentItem item = contentOf(content);
    if (const auto *channel = std::get_if<Channel>(&item))
        m_screen.guide()->_showEpgDialog(*channel);
}

void ScreenTvHost::showItemDetails(const FocusedContentRef &content)
{
    m_screen.actions()->_showItemDetails(contentOf(content));
}

bool ScreenTvHost::hasErrorMessage() const { return !m_screen.errorMessage().isEmpty(); }

// This also ends the loading state, so calling it during a load removes the busy mark too.
void ScreenTvHost::clearErrorMessage()
{
    m_screen.clearErrorMessage();
    m_screen.setLoading(false);
}

bool ScreenTvHost::hasKeyboardFocus(FocusTarget target) const
{
    return m_screen.tvFocus().keyboardFocus() == target;
}

// The signals only ask for the move. hasKeyboardFocus reads what the TV focus has recorded, so it
// need not report the new target as soon as this returns.
void ScreenTvHost::requestKeyboardFocus(FocusTarget target)
{
    switch (target) {
    case FocusTarget::Screen: Q_EMIT m_screen.screenFocusRequested(); break;
    case FocusTarget::Search: Q_EMIT m_screen.searchFocusRequested(); break;
    case FocusTarget::Player: Q_EMIT m_screen.playerFocusRequested(); break;
    }
}

// The check keeps a late release from taking the focus away from another target: releasing Search
// while Player holds the focus does nothing.
void ScreenTvHost::releaseKeyboardFocus(FocusTarget target)
{
    // Giving up focus hands it to the screen, which is where it goes next in every case.
    if (hasKeyboardFocus(target))
        Q_EMIT m_screen.screenFocusRequested();
}

std::optional<ScrollGeometry> ScreenTvHost::scrollGeometry(ScrollList list) const
{
    const auto shown = m_screen.tvFocus().listGeometry(list);
    if (!shown)
        return std::nullopt;
    // The second value is how far the content reaches beyond the viewport. A content height of
    // 1500 in a viewport of 600 gives 900; a height of 400 would give -200 and is raised to 0,
    // since such a list has nowhere to scroll.
    return ScrollGeometry{shown->viewportHeight, std::max(0.0, shown->contentHeight - shown->viewportHeight)};
}

// The offset is passed on as it is, so the caller has to keep it within the range scrollGeometry
// gives.
void ScreenTvHost::animateScrollTo(ScrollList list, double offset)
{
    Q_EMIT m_screen.tvFocus().scrollRequested(list, offset);
}

} // namespace velmora
