#include "screens/player/tv/tv_navigation.h"

#include "core/clock.h"
#include "core/console_log.h"
#include "core/settings.h"
#include "screens/player/tv/top_bar.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr int informationLastIndex = 4;

} // namespace

TvNavigation::TvNavigation(TvNavigationHost &host, TvFocus &position, std::chrono::milliseconds hintInterval)
    : m_host(host)
    , m_position(position)
    , m_focusStateManager(hintInterval)
{
}

void TvNavigation::setFocusPosition(FocusArea::Area area, int index)
{
    m_position.moveTo(area, index);
}

void TvNavigation::rememberIndex(FocusArea::Area area, int index)
{
    // Area 0 never remembers: going up always lands on a fixed control of the top bar.
    if (area >= 1 && area <= 3)
        m_position.rememberIndex(area, index);
}

void TvNavigation::_initializeTVNavigation()
{
    if (m_tvModeDecided)
        return;
    m_tvModeDecided = true;
    m_position.setTvMode(Settings().tvLayout(TVNavigationUtils::isTV(m_host.screenSize())));
    if (!m_position.isTvMode())
        return;
    logLine(QStringLiteral("📺 Modo TV detectado - Ativando navegação por controle remoto"));
    m_tvNavigation = std::make_unique<TVNavigationController>(TVNavigationController::Callbacks{
        .onUp = [this] { _moveUp(); },
        .onDown = [this] { _moveDown(); },
        .onLeft = [this] { _moveLeft(); },
        .onRight = [this] { _moveRight(); },
        .onSelect = [this] { _selectItem(); },
        .onBack = [this] { _handleBack(); },
        .onPlayPause = [this] { m_host.togglePlayPause(); },
    });
    m_host.afterNextFrame([this] {
        if (m_host.isMounted())
            m_host.requestKeyboardFocus(FocusTarget::Screen);
    });
}

// ---- Key handling -------------------------------------------------------------------------------

TvNavigation::KeyResult TvNavigation::_handleTvKeyEvent(const TvKeyEvent &event)
{
    if (!m_tvNavigation || !event.isPress || (event.isRepeat && !isArrowKey(event.key)))
        return KeyResult::Ignored;
    // A held arrow walks on at the pace of separate presses; the player ignores its repeats.
    if (event.isRepeat && m_host.isFullScreen())
        return KeyResult::Ignored;
    if (!passesDebounce())
        return KeyResult::Handled;
    if (m_host.hasKeyboardFocus(FocusTarget::Search))
        return handleSearchFieldKey(event.key);
    if (m_host.hasErrorMessage()) {
        handleErrorViewKey(event.key);
        return KeyResult::Handled;
    }
    if (m_host.isFullScreen())
        return handleFullScreenKey(event);
    if (m_position.area() == FocusArea::Player) {
        if (const auto result = handleInformationAreaKey(event.key))
            return *result;
    }
    m_tvNavigation->handleKeyEvent(event.key);
    return KeyResult::Handled;
}

bool TvNavigation::passesDebounce()
{
    // A swallowed press keeps the old time, so a key held at a fast rate acts every second press.
    const qint64 now = Clock::nowMs();
    if (now - m_position.lastKeyEventMs() < debounceMs)
        return false;
    m_position.setLastKeyEventMs(now);
    return true;
}

TvNavigation::KeyResult TvNavigation::handleSearchFieldKey(LogicalKey key)
{
    if (key != LogicalKey::Enter && key != LogicalKey::Select && key != LogicalKey::Escape)
        return KeyResult::Ignored;  // typed text belongs to the field
    m_host.releaseKeyboardFocus(FocusTarget::Search);
    m_host.requestKeyboardFocus(FocusTarget::Screen);
    return KeyResult::Handled;
}

void TvNavigation::handleErrorViewKey(LogicalKey key)
{
    if (key == LogicalKey::Select || key == LogicalKey::Enter)
        m_host.initializeFromConfig();
    else if (key == LogicalKey::Backspace || key == LogicalKey::Escape)
        leaveErrorView();
}

TvNavigation::KeyResult TvNavigation::handleFullScreenKey(const TvKeyEvent &event)
{
    if (!m_host.hasKeyboardFocus(FocusTarget::Player))
        m_host.requestKeyboardFocus(FocusTarget::Player);
    if (isBackKey(event.key)) {
        logLine(QStringLiteral("📺 RC: Saindo da tela cheia"));
        m_host.exitFullScreen();
        return KeyResult::Handled;
    }
    logLine(QStringLiteral("📺 RC FULL: Propagando tecla %1 para os menus do player").arg(event.name));
    return KeyResult::Ignored;
}

std::optional<TvNavigation::KeyResult> TvNavigation::handleInformationAreaKey(LogicalKey key)
{
    if (m_position.index() == 0 && !m_host.hasKeyboardFocus(FocusTarget::Player))
        m_host.requestKeyboardFocus(FocusTarget::Player);
    if (isBackKey(key)) {
        // Unlike _handleBack, the list keeps the index the information area was left with.
        m_host.releaseKeyboardFocus(FocusTarget::Player);
        m_host.requestKeyboardFocus(FocusTarget::Screen);
        moveTo(FocusArea::Content, m_position.index());
        return KeyResult::Handled;
    }
    if (m_position.index() == 0 && isSelectKey(key)) {
        m_host.enterFullScreen();
        return KeyResult::Handled;
    }
    // The key that gives the player the keyboard focus already seeks, as the next ones do.
    if (m_position.index() == 0 && m_host.hasVideoUrl() && isSeekKey(key)) {
        m_host.seekPlayer(key == LogicalKey::ArrowRight);
        return KeyResult::Handled;
    }
    return std::nullopt;
}

// ---- Moves --------------------------------------------------------------------------------------

int TvNavigation::_getMaxIndexForArea(FocusArea::Area area) const
{
    switch (area) {
    case FocusArea::TopBar: return TopBar::lastEntry;
    case FocusArea::Categories: return m_host.categoriesCount() - 1;
    case FocusArea::Content: return m_host.currentContentCount() - 1;
    case FocusArea::Player: return informationLastIndex;
    default: return 0;
    }
}

void TvNavigation::_moveUp()
{
    const FocusArea::Area area = m_position.area();
    if (area == 1 || area == 2) {
        if (m_position.index() > 0) {
            moveToRemembered(area, m_position.index() - 1);
            _scrollToFocusedIndex();
            _showNavigationHintsTemporarily();
            return;
        }
        rememberIndex(area, 0);
        if (area == 2) {
            moveTo(FocusArea::TopBar, TopBar::Search);
            return;
        }
        moveTo(FocusArea::TopBar, m_host.currentTab());
        _showNavigationHintsTemporarily();
    } else if (area == 3) {
        if (m_position.index() > 0) {
            moveToRemembered(FocusArea::Player, 0);
            return;
        }
        rememberIndex(FocusArea::Player, 0);
        moveTo(FocusArea::TopBar, TopBar::Sort);
        _showNavigationHintsTemporarily();
    }
}

void TvNavigation::_moveDown()
{
    const FocusArea::Area area = m_position.area();
    if (area == 0) {
        moveTo(FocusArea::Categories, m_position.areaIndices()[FocusArea::Categories]);
        _scrollToFocusedIndex();
        _showNavigationHintsTemporarily();
    } else if (area == 1 || area == 2) {
        if (m_position.index() + 1 <= _getMaxIndexForArea(area)) {
            moveToRemembered(area, m_position.index() + 1);
            _scrollToFocusedIndex();
        }
        _showNavigationHintsTemporarily();
    } else if (area == 3) {
        if (m_position.index() == 0) {
            moveToRemembered(FocusArea::Player, 1);
            return;
        }
        if (m_position.index() < informationLastIndex)
            moveToRemembered(FocusArea::Player, m_position.index() + 1);
        _showNavigationHintsTemporarily();
    }
}

void TvNavigation::_moveLeft()
{
    switch (m_position.area()) {
    case FocusArea::TopBar:
        stepAlongTopBar(-1);
        return;
    case FocusArea::Categories:
        break;
    case FocusArea::Content:
        rememberIndex(FocusArea::Content, m_position.index());
        moveTo(FocusArea::Categories, m_position.areaIndices()[FocusArea::Categories]);
        break;
    case FocusArea::Player:
        rememberIndex(FocusArea::Player, m_position.index());
        moveTo(FocusArea::Content, m_position.areaIndices()[FocusArea::Content]);
        break;
    default:
        return;
    }
    _showNavigationHintsTemporarily();
}

void TvNavigation::_moveRight()
{
    switch (m_position.area()) {
    case FocusArea::TopBar:
        stepAlongTopBar(1);
        return;
    case FocusArea::Categories: {
        rememberIndex(FocusArea::Categories, m_position.index());
        // The list may have shrunk since it was left; an empty list still takes the focus at 0.
        const int index = std::max(0, std::min(m_position.areaIndices()[FocusArea::Content], _getMaxIndexForArea(FocusArea::Content)));
        moveTo(FocusArea::Content, index);
        _scrollToFocusedIndex();
        break;
    }
    case FocusArea::Content:
        rememberIndex(FocusArea::Content, m_position.index());
        moveTo(FocusArea::Player, 1);  // the play button, whatever the player area held before
        break;
    case FocusArea::Player:
        break;
    default:
        return;
    }
    _showNavigationHintsTemporarily();
}

void TvNavigation::stepAlongTopBar(int step)
{
    const int index = m_position.index() + step;
    if (index < 0 || index > TopBar::lastEntry)
        return;
    moveTo(FocusArea::TopBar, index);
    if (index < TopBar::tabCount)
        m_host.jumpToTab(index);
}

void TvNavigation::moveTo(FocusArea::Area area, int index)
{
    setFocusPosition(area, index);
    m_host.redraw();
}

void TvNavigation::moveToRemembered(FocusArea::Area area, int index)
{
    rememberIndex(area, index);
    moveTo(area, index);
}

// ---- Select and back ----------------------------------------------------------------------------

void TvNavigation::_selectItem()
{
    switch (m_position.area()) {
    case FocusArea::TopBar: selectTopBar(m_position.index()); break;
    case FocusArea::Categories: _selectCategory(m_position.index()); break;
    case FocusArea::Content: m_host.handleItemTap(m_position.index()); break;
    case FocusArea::Player: selectInformation(m_position.index()); break;
    default: break;
    }
}

void TvNavigation::selectTopBar(int index)
{
    if (index >= 0 && index < TopBar::tabCount) {
        m_host.jumpToTab(index);
        moveTo(FocusArea::Categories, 0);
    } else if (index == TopBar::Search) {
        m_host.requestKeyboardFocus(FocusTarget::Search);
    } else if (index == TopBar::Sort) {
        m_host.toggleSort();
    } else if (index == TopBar::Refresh) {
        m_host.initializeFromConfig();
    } else if (index == TopBar::Logout) {
        m_host.logout();
    }
}

void TvNavigation::selectInformation(int index)
{
    if (index == 0) {
        if (!m_host.hasVideoUrl())
            return;
        if (m_host.isFullScreen())
            m_host.togglePlayPause();
        else
            m_host.enterFullScreen();
        return;
    }
    if (index == 4) {
        if (m_host.hasPlayer()) {
            logLine(QStringLiteral("📂 showOptions chamado"));
            m_host.showTrackOptions();
        }
        return;
    }
    const FocusedContentRef content = _getFocusedContent();
    if (!content.isSet())
        return;
    if (index == 1)
        m_host.playContent(content);
    else if (index == 2)
        m_host.toggleFavorite(content);
    else if (index == 3 && m_host.isLiveChannel(content))
        m_host.showEpgDialog(content);
    else if (index == 3)
        m_host.showItemDetails(content);
}

void TvNavigation::_selectCategory(int index)
{
    const ContentType type = m_host.currentContentType();
    const bool isLive = type == ContentType::Live;
    if (index == 0) {
        m_host.setSelectedCategoryId(std::nullopt);
        m_host.redraw();
        if (m_host.isAllContentEmpty(type))
            m_host.loadAllContentForType(type);
    } else if (index == 1) {
        m_host.setSelectedCategoryId(QStringLiteral("favorites_special"));
        m_host.redraw();
    } else if (index == 2 && !isLive) {
        m_host.setSelectedCategoryId(QStringLiteral("continue_special"));
        m_host.redraw();
    } else {
        const QStringList ids = m_host.categoryIds();
        const int k = index - (isLive ? 2 : 3);
        if (k >= 0 && k < ids.size())
            m_host.loadCategoryContent(ids.at(k), type);
    }
    m_host.afterNextFrame([this, index] {
        if (!m_host.isMounted())
            return;
        rememberIndex(FocusArea::Categories, index);
        moveTo(FocusArea::Content, 0);
        _scrollToFocusedIndex();
    });
}

void TvNavigation::_handleBack()
{
    if (m_host.isFullScreen()) {
        m_host.exitFullScreen();
    } else if (m_host.hasErrorMessage()) {
        leaveErrorView();
    } else if (m_position.area() == FocusArea::Player) {
        moveTo(FocusArea::Content, m_position.areaIndices()[FocusArea::Content]);
        _scrollToFocusedIndex();
    } else if (m_position.area() == FocusArea::Content) {
        rememberIndex(FocusArea::Content, m_position.index());
        moveTo(FocusArea::Categories, m_position.areaIndices()[FocusArea::Categories]);
    } else if (m_position.area() == FocusArea::Categories) {
        moveTo(FocusArea::TopBar, 0);
    } else if (m_position.area() == FocusArea::TopBar) {
        m_host.stopPlayer();
    }
}

void TvNavigation::leaveErrorView()
{
    m_host.clearErrorMessage();
    m_position.setArea(FocusArea::Categories);
    m_host.redraw();
}

// ---- Scrolling, focused content, hints ----------------------------------------------------------

void TvNavigation::_scrollToFocusedIndex()
{
    if (m_position.area() == FocusArea::Categories)
        _scrollToIndex(ScrollList::Categories, m_position.index(), categoryEntryHeight);
    else if (m_position.area() == FocusArea::Content)
        _scrollToIndex(ScrollList::Content, m_position.index(), contentEntryHeight);
}

void TvNavigation::_scrollToIndex(ScrollList list, int index, int entryHeight)
{
    const std::optional<ScrollGeometry> geometry = m_host.scrollGeometry(list);
    if (!geometry)
        return;
    // Brings the entry to the middle of the list, as far as the list can scroll.
    const double target = double(index) * entryHeight - geometry->viewportHeight / 2 + entryHeight / 2.0;
    m_host.animateScrollTo(list, std::max(0.0, std::min(target, geometry->maxOffset)));
}

FocusedContentRef TvNavigation::_getFocusedContent()
{
    if (m_position.area() == FocusArea::Content && m_position.index() >= 0 && m_position.index() < m_host.currentContentCount()) {
        m_host.storeFocusedContent(m_position.index());
        return {FocusedContentRef::Source::ListEntry, m_position.index()};
    }
    if (m_host.hasFocusedContent())
        return {FocusedContentRef::Source::Focused};
    if (m_host.hasSelectedContent())
        return {FocusedContentRef::Source::Selected};
    return {};
}

void TvNavigation::_showNavigationHintsTemporarily()
{
    m_focusStateManager.showHintsTemporarily([this] {
        if (m_host.isMounted())
            m_host.redraw();
    });
}

void TvNavigation::dispose()
{
    m_focusStateManager.cancelHintTimer();
}

} // namespace velmora
