/*
 * Stores the focus position the views draw from, along with the view's own reports, which are kept
 * without a change signal.
 */
#include "screens/player/tv/tv_focus.h"

#include "screens/player/common/notifying_value.h"

namespace velmora {

void TvFocus::setTvMode(bool tvMode)
{
    assignAndNotify(this, m_isTvMode, tvMode, &TvFocus::isTvModeChanged);
}

void TvFocus::setArea(FocusArea::Area area)
{
    assignAndNotify(this, m_area, area, &TvFocus::areaChanged);
}

void TvFocus::setIndex(int index)
{
    assignAndNotify(this, m_index, index, &TvFocus::indexChanged);
}

void TvFocus::reportKeyboardFocus(int target)
{
    // Anything outside Screen to Player, 0 to 2, such as -1 for no holder, is stored as empty.
    const bool known = target >= int(FocusTarget::Screen) && target <= int(FocusTarget::Player);
    m_keyboardFocus = known ? std::optional(FocusTarget(target)) : std::nullopt;
}

void TvFocus::reportListGeometry(int list, bool shown, double viewportHeight, double contentHeight)
{
    m_lists.at(std::size_t(list)) = shown ? std::optional(ListGeometry{viewportHeight, contentHeight}) : std::nullopt;
}

std::optional<TvFocus::ListGeometry> TvFocus::listGeometry(ScrollList list) const
{
    return m_lists.at(std::size_t(list));
}

void TvFocus::moveTo(FocusArea::Area area, int index)
{
    // The area goes first, so a directly connected areaChanged handler still reads the old index.
    setArea(area);
    setIndex(index);
}

} // namespace velmora
