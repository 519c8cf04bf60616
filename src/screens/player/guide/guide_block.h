#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora {

// One programme of a grid row as the grid shows it: its times, title, whether it is over, on air
// or to come, and whether the channel's archive still holds it.
struct GuideBlock
{
    enum class State
    {
        Past,
        Now,
        Future
    };

    qint64 start{0};
    qint64 stop{0};
    QString title;
    State state{State::Future};
    bool catchup{false};

    // "HH:mm - HH:mm" in local time.
    [[nodiscard]] QString timeRange() const;
    [[nodiscard]] QString startText() const;
    // "past", "now" or "future", as the views read it.
    [[nodiscard]] QString stateName() const;
};

} // namespace velmora
