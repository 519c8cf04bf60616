#pragma once

#include "screens/player/catalogue/source_list.h"

#include <QHash>
#include <QString>

#include <optional>

namespace velmora {

// How many items of a delivered list name each category id: channels by their category, movies by
// their category id. None for a list whose items name no category (series).
[[nodiscard]] std::optional<QHash<QString, int>> countByCategory(const SourceList &items);

} // namespace velmora
