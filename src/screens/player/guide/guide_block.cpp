/*
 * Turns a block's epoch seconds into local clock text and its state into the word the views read.
 */
#include "screens/player/guide/guide_block.h"

#include <QDateTime>

namespace velmora {

namespace {

QString clockText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("HH:mm"));
}

} // namespace

QString GuideBlock::timeRange() const
{
    return clockText(start) + QStringLiteral(" - ") + clockText(stop);
}

QString GuideBlock::startText() const
{
    return clockText(start);
}

QString GuideBlock::stateName() const
{
    // Future leaves the switch for the final return, so every path gives a name.
    switch (state) {
    case State::Past:
        return QStringLiteral("past");
    case State::Now:
        return QStringLiteral("now");
    case State::Future:
        break;
    }
    return QStringLiteral("future");
}

} // namespace velmora
