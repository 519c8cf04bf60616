#include "services/body_backlog.h"

namespace velmora {

std::size_t BodyBacklog::room()
{
    const std::lock_guard lock(m_mutex);
    m_waitingForRoom = m_waiting >= m_bound;
    return m_waitingForRoom ? 0 : m_bound - m_waiting;
}

void BodyBacklog::handedOver(std::size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    m_waiting += bytes;
    m_mostWaiting = std::max(m_mostWaiting, m_waiting);
}

bool BodyBacklog::wantsNoMore() const
{
    const std::lock_guard lock(m_mutex);
    return m_noMore;
}

void BodyBacklog::wakeWith(QObject *context, std::function<void()> wake)
{
    const std::lock_guard lock(m_mutex);
    m_context = context;
    m_wake = std::move(wake);
}

// Taken under the lock that wake() posts under, so no wake reaches a context that is gone.
void BodyBacklog::stopWaking()
{
    wakeWith(nullptr, {});
}

void BodyBacklog::read(std::size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    m_waiting -= std::min(bytes, m_waiting);
    if (m_waitingForRoom && m_waiting <= m_bound / 2) {
        m_waitingForRoom = false;
        wake();
    }
}

void BodyBacklog::wantNoMore()
{
    const std::lock_guard lock(m_mutex);
    m_noMore = true;
    wake();
}

std::size_t BodyBacklog::mostWaiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_mostWaiting;
}

// With m_mutex held: posting only queues the call on the context's thread.
void BodyBacklog::wake()
{
    if (m_context)
        QMetaObject::invokeMethod(m_context, m_wake, Qt::QueuedConnection);
}

} // namespace velmora
