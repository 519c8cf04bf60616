#pragma once

#include <QtGlobal>

#include <deque>
#include <functional>
#include <mutex>
#include <set>

class QObject;

namespace velmora {

// Lets a few downloads run at once and has the others wait their turn, first come first served.
// Pictures are asked for by the dozen as a list scrolls; all of them at once would hold that many
// bodies and connections at a time. Shared by the threads that load pictures, hence the lock.
class DownloadTurns
{
public:
    using Ticket = quint64;

    explicit DownloadTurns(int atOnce);

    // Queues a download: begin runs on the receiver's thread once its turn comes, which may be at
    // once. The receiver leaves with the ticket when its download ends, at the latest when it is
    // destroyed, so its turn passes on.
    [[nodiscard]] Ticket join(QObject *receiver, std::function<void()> begin);
    // Ends a download's turn, or its wait if its turn has not come yet. Leaving twice does nothing.
    void leave(Ticket ticket);

private:
    struct Waiting
    {
        Ticket ticket;
        QObject *receiver;
        std::function<void()> begin;
    };

    void beginWhileRoom();

    const int m_atOnce;
    std::mutex m_mutex;
    std::deque<Waiting> m_waiting;
    std::set<Ticket> m_running;
    Ticket m_lastTicket{0};
};

} // namespace velmora
