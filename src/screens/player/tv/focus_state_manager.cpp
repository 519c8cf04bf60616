/*
 * Runs a callback at once and again after a quiet interval, with each new call replacing the
 * pending one, so a burst of moves ends in one delayed run.
 */
#include "screens/player/tv/focus_state_manager.h"

namespace velmora {

FocusStateManager::FocusStateManager(std::chrono::milliseconds hintInterval)
{
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(hintInterval);
    m_hintTimer.callOnTimeout([this] {
        // Taken out first: the callback may start a new round.
        const auto callback = std::exchange(m_callback, {});
        if (callback)
            callback();
    });
}

void FocusStateManager::showHintsTemporarily(std::function<void()> callback)
{
    callback();
    // Comes after the immediate call, so a round started inside the callback gives way to this
    // one.
    cancelHintTimer();
    m_callback = std::move(callback);
    m_hintTimer.start();
}

void FocusStateManager::cancelHintTimer()
{
    m_hintTimer.stop();
    m_callback = {};
}

const QTimer *FocusStateManager::hintTimer() const
{
    return m_hintTimer.isActive() ? &m_hintTimer : nullptr;
}

} // namespace velmora
