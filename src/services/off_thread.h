#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>

namespace velmora {

// A pool of one thread that ends after 5 s idle, for work that must run in order (one decoder's
// parser, one guide's pieces). Left to the end of the process, as the global pool is.
inline QThreadPool *newOneThreadPool()
{
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(5000);
    return pool;
}

// Runs work that would hold the UI thread for long (decoding a 40 MB answer, parsing a 50 MB
// playlist) on the thread pool and resumes the caller on its own thread with the result. A failure
// of the work is rethrown in the caller, so callers handle it as if the work had run in place.
template<typename Work>
auto runOffThread(Work work, QThreadPool *pool = QThreadPool::globalInstance())
    -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    std::exception_ptr failure;
    Result result = co_await QtConcurrent::run(pool, [&work, &failure]() -> Result {
        try {
            return work();
        } catch (...) {
            failure = std::current_exception();
            return Result{};
        }
    });
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

} // namespace velmora
