#include "screens/player/tv/tv_focus.h"

#include "screens/player/common/notifying_value.h"

namespace velmora {

void TvFocus::setTvMode(bool tvMode)
{
    assignAndNotify(this, m_isTvMode, tvMode, &TvFocus::isTvModeChanged);
}

void TvFocus::setArea(int area)
{
    assignAndNotify(this, m_area, area, &TvFocus::areaChanged);
}

void TvFocus::setIndex(int index)
{
    assignAndNotify(this, m_index, index, &TvFocus::indexChanged);
}

void TvFocus::moveTo(int area, int index)
{
    setArea(area);
    setIndex(index);
}

} // namespace velmora
