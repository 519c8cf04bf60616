/*
 * Selects rows of a source list by their indices, in source order unless a sort by name is asked
 * for. Narrowing tests just the rows an earlier result kept, so it equals a full pass only if
 * every match of the new query also matched the old one, as when letters are appended.
 */
#include "screens/player/content_filter.h"

#include <algorithm>
#include <numeric>

namespace velmora {

namespace {

bool matches(const SourceList &source, qsizetype index, const QString &query)
{
    // The query must already be lower case, because it is compared as it stands.
    return source.lowerName(index).contains(query) || source.lowerDescription(index).contains(query);
}

} // namespace

CurrentContent _getFilteredContent(const SourceList &source, const QString &query, bool sortByName)
{
    CurrentContent result{source, {}};
    const qsizetype count = source.size();
    if (query.isEmpty()) {
        result.indices.resize(size_t(count));
        std::iota(result.indices.begin(), result.indices.end(), qsizetype(0));
    } else {
        for (qsizetype index = 0; index < count; ++index) {
            if (matches(source, index, query))
                result.indices.push_back(index);
        }
    }
    if (sortByName) {
        // Stable, so equal names keep their source order.
        std::stable_sort(result.indices.begin(), result.indices.end(), [&source](qsizetype left, qsizetype right) {
            return source.lowerName(left) < source.lowerName(right);
        });
    }
    return result;
}

CurrentContent narrowFilteredContent(const CurrentContent &previous, const QString &query)
{
    CurrentContent result{previous.source, {}};
    // Copying keeps the previous order, so a sorted result stays sorted.
    std::copy_if(previous.indices.begin(), previous.indices.end(), std::back_inserter(result.indices),
                 [&](qsizetype index) { return matches(previous.source, index, query); });
    return result;
}

} // namespace velmora
