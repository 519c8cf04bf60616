#pragma once

#include "screens/player/common/selected_category.h"

#include <QString>

namespace velmora {

// One entry of the category list or chip row as the views draw it.
struct CategoryEntry
{
    static constexpr int unknownCount = -1;

    SelectedCategory category;
    QString label;      // in the list
    QString chipLabel;  // on the chip
    int count{0};  // unknownCount when the category's size is not known
    bool isLoading{false};
    bool isSelected{false};

    friend bool operator==(const CategoryEntry &, const CategoryEntry &) = default;
};

} // namespace velmora
