/*
 * Finds the first row that differs and lets the two lengths decide which edit to test. A candidate
 * is returned only after the remaining rows, or the whole moved list, compare equal, so repeated
 * ids cannot yield a wrong edit.
 */
#include "screens/player/list_edit.h"

#include <algorithm>

namespace velmora {

namespace {

using Kind = ListEdit::Kind;

std::optional<ListEdit> moveBetween(const QStringList &before, const QStringList &after, qsizetype from, qsizetype to)
{
    if (from < 0 || to < 0)
        return std::nullopt;
    QStringList moved = before;
    moved.move(from, to);
    return moved == after ? std::optional(ListEdit{Kind::Move, from, to}) : std::nullopt;
}

} // namespace

std::optional<ListEdit> singleListEdit(const QStringList &before, const QStringList &after)
{
    if (before == after)
        return ListEdit{};
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype first = 0;
    while (first < common && before[first] == after[first])
        ++first;
    // For [a, b, c] to [a, c], first is 1 and both remainders are [c], giving Remove from 1.
    if (after.size() == before.size() - 1)
        return before.mid(first + 1) == after.mid(first) ? std::optional(ListEdit{Kind::Remove, first, -1})
                                                          : std::nullopt;
    if (after.size() == before.size() + 1)
        return after.mid(first + 1) == before.mid(first) ? std::optional(ListEdit{Kind::Insert, -1, first})
                                                          : std::nullopt;
    if (after.size() != before.size())
        return std::nullopt;
    // Either a later row came up to the first difference, or the row there went further down.
    if (auto up = moveBetween(before, after, before.indexOf(after[first], first + 1), first))
        return up;
    // For [a, b, c] to [b, c, a], moving b up gives [b, a, c], which fails; moving a from 0 to 2
    // matches.
    return moveBetween(before, after, first, after.indexOf(before[first], first + 1));
}

} // namespace velmora
