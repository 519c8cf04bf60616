#include "app/download_turns.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>

namespace velmora {

DownloadTurns::DownloadTurns(int atOnce) : m_atOnce(atOnce) {}

DownloadTurns::Ticket DownloadTurns::join(QObject *receiver, std::function<void()> begin)
{
    const std::lock_guard lock(m_mutex);
    const Ticket ticket = ++m_lastTicket;
    m_waiting.push_back({ticket, receiver, std::move(begin)});
    beginWhileRoom();
    return ticket;
}

void DownloadTurns::leave(Ticket ticket)
{
    const std::lock_guard lock(m_mutex);
    if (m_running.erase(ticket) > 0) {
        beginWhileRoom();
        return;
    }
    std::erase_if(m_waiting, [ticket](const Waiting &waiting) { return waiting.ticket == ticket; });
}

// Posted under the lock: a receiver leaves (under the same lock) before it is destroyed, so it is
// still there, and once it is gone Qt drops what was posted to it.
void DownloadTurns::beginWhileRoom()
{
    while (int(m_running.size()) < m_atOnce && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_running.insert(next.ticket);
        QMetaObject::invokeMethod(next.receiver, std::move(next.begin), Qt::QueuedConnection);
    }
}

} // namespace velmora
