#pragma once

#include <coroutine>
#include <utility>
#include <vector>

namespace velmora {

// Lets coroutines wait for a piece of work that another coroutine is doing (single flight):
// the worker calls close() before it starts and open() when it is done; others co_await wait().
// Everything runs on one thread, so no locking.
class AsyncGate
{
public:
    [[nodiscard]] bool isClosed() const { return m_closed; }
    void close() { m_closed = true; }

    // Resumes every waiter, in the order they arrived.
    void open()
    {
        m_closed = false;
        for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
            waiter.resume();
    }

    struct Awaiter
    {
        AsyncGate &gate;
        [[nodiscard]] bool await_ready() const noexcept { return !gate.m_closed; }
        void await_suspend(std::coroutine_handle<> waiter) { gate.m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    [[nodiscard]] Awaiter wait() { return Awaiter{*this}; }

private:
    bool m_closed{false};
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace velmora
