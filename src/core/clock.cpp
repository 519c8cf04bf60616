/*
 * Both readings go through one replaceable function and fall back to the system clock while it is
 * empty.
 */
#include "core/clock.h"

namespace velmora {

namespace {
std::function<QDateTime()> &source()
{
    // Built on first use, so static initialisers elsewhere can already ask the time.
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime Clock::now()
{
    return source() ? source()().toLocalTime() : QDateTime::currentDateTime();
}

qint64 Clock::nowMs()
{
    return source() ? source()().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void Clock::setSource(std::function<QDateTime()> fn)
{
    source() = std::move(fn);
}

} // namespace velmora
