#pragma once

#include <QtGlobal>

#include <array>

namespace velmora {

// Where the TV focus is on the main screen: the area (0 top bar, 1 categories, 2 content list,
// 3 player and action bar), the index inside it, the index each area had when it was left, and
// the time of the last key that acted. The screen's fields hold the one copy; the TV navigation and
// the screen's own operations both work on it.
struct TvFocusPosition
{
    bool isTvMode{false};
    int focusArea{0};
    int focusIndex{0};
    std::array<int, 4> areaIndices{0, 0, 0, 0};
    qint64 lastKeyEventMs{0};
};

} // namespace velmora
