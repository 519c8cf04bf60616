#pragma once

#include "core/console_log.h"
#include "async_test.h"

#include <QSignalSpy>
#include <QStringList>

#include <functional>

// The result of an asynchronous operation and the console lines written while it ran.
template<typename T>
struct LoggedRun
{
    T result{};
    QStringList lines;
};

// Starts the operation (start() returns its task) with the console log observed from the first line.
template<typename Start>
auto runLogged(Start start)
{
    QSignalSpy spy(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);
    auto outcome = runTask(start());
    LoggedRun<typename decltype(outcome)::value_type> run;
    if (outcome)
        run.result = std::move(*outcome);
    for (const QList<QVariant> &arguments : spy)
        run.lines << arguments.at(0).toString();
    return run;
}

// The console lines written while a synchronous action ran.
inline QStringList logDuring(const std::function<void()> &action)
{
    QSignalSpy spy(&velmora::ConsoleLog::instance(), &velmora::ConsoleLog::lineWritten);
    action();
    QStringList lines;
    for (const QList<QVariant> &arguments : spy)
        lines << arguments.at(0).toString();
    return lines;
}
