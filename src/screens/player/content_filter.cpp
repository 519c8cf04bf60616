#include "screens/player/content_filter.h"

#include <algorithm>
#include <numeric>

namespace velmora {

CurrentContent _getFilteredContent(const SourceList &source, const QString &query, bool sortByName)
{
    CurrentContent result{source, {}};
    const qsizetype count = source.size();
    if (query.isEmpty()) {
        result.indices.resize(size_t(count));
        std::iota(result.indices.begin(), result.indices.end(), qsizetype(0));
    } else {
        for (qsizetype index = 0; index < count; ++index) {
            if (source.lowerName(index).contains(query) || source.lowerDescription(index).contains(query))
                result.indices.push_back(index);
        }
    }
    if (sortByName) {
        std::stable_sort(result.indices.begin(), result.indices.end(), [&source](qsizetype left, qsizetype right) {
            return source.lowerName(left) < source.lowerName(right);
        });
    }
    return result;
}

} // namespace velmora
