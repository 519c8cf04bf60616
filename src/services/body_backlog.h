#pragma once

#include <QObject>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>

namespace velmora {

// The bytes of a streamed body that its download has handed to a reader on another thread and
// that the reader has not read yet, shared by both threads. The download stops taking bytes while
// `bound` of them wait (the network layer's read buffer then fills and TCP holds the server back),
// and is woken on its own thread once the reader has read half of them, or wants no more.
class BodyBacklog
{
public:
    explicit BodyBacklog(std::size_t bound) : m_bound(std::max<std::size_t>(bound, 1)) {}

    // The download's side, on its thread.
    // How many more bytes may be handed over now; at 0 the download waits to be woken.
    [[nodiscard]] std::size_t room();
    void handedOver(std::size_t bytes);
    [[nodiscard]] bool wantsNoMore() const;
    // wake runs on context's thread each time the download is woken, until stopWaking().
    void wakeWith(QObject *context, std::function<void()> wake);
    void stopWaking();

    // The reader's side.
    void read(std::size_t bytes);
    // The reader has all it needs: the download may end as whole.
    void wantNoMore();

    // The most bytes that waited at once, for the memory figures.
    [[nodiscard]] std::size_t mostWaiting() const;

private:
    void wake();

    const std::size_t m_bound;
    mutable std::mutex m_mutex;
    std::size_t m_waiting{0};
    std::size_t m_mostWaiting{0};
    bool m_waitingForRoom{false};
    bool m_noMore{false};
    QObject *m_context{nullptr};
    std::function<void()> m_wake;
};

} // namespace velmora
