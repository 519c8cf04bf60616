/*
 * Counts the items of a delivered list per category id by scanning its records, without building
 * the items. The list is tried as channels, then as movies, and one template counts both.
 */
#include "screens/player/catalogue/category_counts.h"

#include <string_view>
#include <unordered_map>

namespace velmora {

namespace {

template<class Item, class Field>
QHash<QString, int> countBy(const RecordList<Item> &list, Field field)
{
    // By the stored bytes first: 100,000 movies share a few dozen ids.
    std::unordered_map<std::string_view, int> byBytes;
    // The keys are views of the list's own texts, so a QString is made per distinct id, not per
    // item.
    for (qsizetype index = 0; index < list.size(); ++index) {
        const TextRef id = list.record(index).*field;
        if (!id.isAbsent())
            ++byBytes[list.view(id)];
    }
    QHash<QString, int> counts;
    for (const auto &[id, count] : byBytes)
        counts.insert(QString::fromUtf8(id.data(), qsizetype(id.size())), count);
    return counts;
}

} // namespace

std::optional<QHash<QString, int>> countByCategory(const SourceList &items)
{
    if (const ChannelList channels = items.itemsOf<Channel>(); !channels.isEmpty())
        return countBy(channels, &Channel::Record::category);
    if (const VodList movies = items.itemsOf<VodItem>(); !movies.isEmpty())
        return countBy(movies, &VodItem::Record::categoryId);
    // An empty list of any kind, even series, gives an empty hash; nullopt is left for a list that
    // has items.
    if (items.isEmpty())
        return QHash<QString, int>();
    return std::nullopt;
}

} // namespace velmora
