#pragma once

#include <QStringList>

#include <optional>

namespace velmora {

// How a shown list of ids became another one, when a view can follow the change without starting
// over: the same rows, or one row removed, inserted or moved (a position save moves the entry it
// saves to the top of its list).
struct ListEdit
{
    enum class Kind { Same, Remove, Insert, Move };
    Kind kind{Kind::Same};
    qsizetype from{-1};  // the row removed or moved, in the list before
    qsizetype to{-1};    // the row inserted or moved to, in the list after
    friend bool operator==(const ListEdit &, const ListEdit &) = default;
};

// The one edit that turns before into after, or none when it takes more than one.
[[nodiscard]] std::optional<ListEdit> singleListEdit(const QStringList &before, const QStringList &after);

} // namespace velmora
