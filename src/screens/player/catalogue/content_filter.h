#pragma once

#include "screens/player/catalogue/source_list.h"

#include <QString>

#include <vector>

namespace velmora {

// The current content list: a source list and the positions in it that search and sort leave, in
// display order. Recomputed only when one of its inputs changes, never per redraw.
struct CurrentContent
{
    SourceList source;
    std::vector<qsizetype> indices;

    [[nodiscard]] qsizetype size() const { return qsizetype(indices.size()); }
    [[nodiscard]] ContentItem at(qsizetype row) const { return source.at(indices[size_t(row)]); }
};

// Keeps the items whose lower-cased name or description contains query (already lower case; no
// trimming, no accent folding), in list order; with sort, in name order (nameRanks: as people sort
// titles, numbers by value), items of equal names in list order.
[[nodiscard]] CurrentContent _getFilteredContent(const SourceList &source, const QString &query, bool sortByName);

// What _getFilteredContent gives for query when previous is its result for a query that query
// contains (same list, same order): only items of previous can still match, so only they are
// tested. Typing a search letter by letter then scans ever shorter lists.
[[nodiscard]] CurrentContent narrowFilteredContent(const CurrentContent &previous, const QString &query);

} // namespace velmora
