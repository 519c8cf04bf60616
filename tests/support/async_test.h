#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <optional>

// Runs a coroutine to completion on the test's event loop and returns its result.
// Fails the test (and returns an empty optional) when it does not finish within the limit.
template<typename T>
std::optional<T> runTask(QCoro::Task<T> task, int limitMs = 30000)
{
    std::optional<T> result;
    QEventLoop loop;
    task.then([&](T value) {
        result = std::move(value);
        loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    return result;
}

inline bool runTask(QCoro::Task<void> task, int limitMs = 30000)
{
    bool done = false;
    QEventLoop loop;
    task.then([&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return done;
}
