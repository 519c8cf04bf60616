#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

namespace velmora {

// A restartable one-shot timer: after a focus move the screen redraws at once and once more when
// the moves have stopped for a while. At most one timer is pending at any time.
class FocusStateManager
{
public:
    explicit FocusStateManager(std::chrono::milliseconds hintInterval = std::chrono::seconds(2));

    // Calls the callback now, and again once the interval has passed without another call.
    void showHintsTemporarily(std::function<void()> callback);
    // Drops the pending call; the screen does this when it goes away.
    void cancelHintTimer();

    // The pending one-shot timer, or null when none is pending.
    [[nodiscard]] const QTimer *hintTimer() const;

private:
    QTimer m_hintTimer;
    std::function<void()> m_callback;
};

} // namespace velmora
