#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>

class QQuickWindow;

// The longest stretch the UI thread went without turning its event loop, sampled by a 1 ms
// timer: a frame cannot be drawn or a key taken while the thread is blocked.
class UiThreadProbe : public QObject
{
public:
    UiThreadProbe();
    void start();
    [[nodiscard]] double longestBlockMs() const { return double(m_longestNs) / 1e6; }
    // How many blocks lasted longer than 50 ms: one such block and thirty of them read the same as
    // a longest block.
    [[nodiscard]] int blocksOver50Ms() const { return m_over50; }

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    int m_over50 = 0;
};

// Time from construction to the first frame drawn once a condition on the window's items holds.
// The condition is checked while the scene is synchronised (the UI thread waits then), so the
// frame found is the first that shows what the condition describes.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(std::function<bool()> shown);
    // Watches the frames of this window; call before its first frame to catch that one.
    void watch(QQuickWindow *window);
    // Turns the event loop until that frame is drawn; false after timeoutMs.
    bool wait(int timeoutMs);
    [[nodiscard]] double elapsedMs() const { return double(m_frameNs.load()) / 1e6; }

private:
    std::function<bool()> m_shown;
    QElapsedTimer m_clock;
    std::atomic<bool> m_armed = false;
    std::atomic<qint64> m_frameNs = -1;
};

// Turns the event loop (without sleeping, unlike QTest's waits) until done() holds; false after
// timeoutMs.
bool turnEventLoopUntil(const std::function<bool()> &done, int timeoutMs);
