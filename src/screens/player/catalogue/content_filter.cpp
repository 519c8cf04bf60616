#include "screens/player/catalogue/content_filter.h"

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
        const SearchTexts &texts = source.searchTexts();
        const std::string needle = query.toStdString();  // UTF-8
        for (qsizetype index = 0; index < count; ++index) {
            if (texts.contains(index, needle))
                result.indices.push_back(index);
        }
    }
    if (sortByName) {
        const std::vector<std::uint32_t> &ranks = source.nameRanks();
        std::stable_sort(result.indices.begin(), result.indices.end(),
                         [&ranks](qsizetype left, qsizetype right) { return ranks[size_t(left)] < ranks[size_t(right)]; });
    }
    return result;
}

CurrentContent narrowFilteredContent(const CurrentContent &previous, const QString &query)
{
    CurrentContent result{previous.source, {}};
    const SearchTexts &texts = previous.source.searchTexts();
    const std::string needle = query.toStdString();  // UTF-8
    std::copy_if(previous.indices.begin(), previous.indices.end(), std::back_inserter(result.indices),
                 [&](qsizetype index) { return texts.contains(index, needle); });
    return result;
}

} // namespace velmora
