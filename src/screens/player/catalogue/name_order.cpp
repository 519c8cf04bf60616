/*
 * Gives each name of a list an integer rank in title order. Positions are sorted by their
 * collation keys, then the sorted order is turned round so that a rank can be looked up by the
 * name's position.
 */
#include "screens/player/catalogue/name_order.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace velmora {

namespace {

QCollator titleCollator()
{
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace

std::vector<std::uint32_t> nameRanks(qsizetype count, const std::function<QString(qsizetype)> &nameAt)
{
    // One key per name, made once, instead of collating the two texts of every comparison (about
    // 1.7 million of them for 100,000 names).
    const QCollator collator = titleCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (qsizetype index = 0; index < count; ++index)
        keys.push_back(collator.sortKey(nameAt(index)));
    std::vector<std::uint32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0U);
    // The sort may leave equal names in either order; they get the same rank below, so the result
    // does not depend on it.
    std::sort(order.begin(), order.end(), [&keys](std::uint32_t left, std::uint32_t right) {
        return keys[left].compare(keys[right]) < 0;
    });
    std::vector<std::uint32_t> ranks(static_cast<size_t>(count));
    std::uint32_t rank = 0;
    for (size_t place = 0; place < order.size(); ++place) {
        // The rank moves on only when the key differs from the one before, and then jumps to the
        // place: "b", "a", "A" sort as 1, 2, 0 and get ranks 2, 0, 0.
        if (place > 0 && keys[order[place - 1]].compare(keys[order[place]]) != 0)
            rank = std::uint32_t(place);
        ranks[order[place]] = rank;
    }
    return ranks;
}

} // namespace velmora
