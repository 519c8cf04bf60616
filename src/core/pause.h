#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QTimer>

#include <chrono>

namespace velmora {

// Resumes the caller after at least `duration`. QCoro::sleepFor runs a coarse timer, which Qt may
// fire up to 5% early; the pauses between guide requests are promised to the provider in full.
inline QCoro::Task<> pauseFor(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

} // namespace velmora
