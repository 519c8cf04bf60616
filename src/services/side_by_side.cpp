#include "services/side_by_side.h"

#include <QThreadPool>

#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <vector>

namespace velmora {

namespace {

QThreadPool &helpers()
{
    static QThreadPool pool;
    return pool;
}

struct Shared
{
    Shared(size_t count, const std::function<void(size_t)> &work) : work(work), failures(count), done(ptrdiff_t(count)) {}

    // Runs indexes nobody has taken until none is left.
    void takeWork()
    {
        for (size_t index = next++; index < failures.size(); index = next++) {
            try {
                work(index);
            } catch (...) {
                failures[index] = std::current_exception();
            }
            done.count_down();
        }
    }

    const std::function<void(size_t)> &work;
    std::vector<std::exception_ptr> failures;
    std::atomic<size_t> next{0};
    std::latch done;
};

} // namespace

void runSideBySide(size_t count, const std::function<void(size_t)> &work)
{
    // Shared with the helpers, which may start after the call is over and then find nothing to take.
    const auto shared = std::make_shared<Shared>(count, work);
    for (size_t helper = 1; helper < count; ++helper)
        helpers().start([shared] { shared->takeWork(); });
    shared->takeWork();
    shared->done.wait();
    for (const std::exception_ptr &failure : shared->failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace velmora
