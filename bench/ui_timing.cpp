#include "ui_timing.h"

#include <QCoreApplication>
#include <QQuickWindow>

UiThreadProbe::UiThreadProbe()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &UiThreadProbe::tick);
}

void UiThreadProbe::start()
{
    m_longestNs = 0;
    m_lastNs = 0;
    m_over50 = 0;
    m_clock.start();
    m_timer.start();
}

void UiThreadProbe::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_longestNs = std::max(m_longestNs, now - m_lastNs);
    if (now - m_lastNs > 50'000'000)
        ++m_over50;
    m_lastNs = now;
}

FirstFrameWatch::FirstFrameWatch(std::function<bool()> shown) : m_shown(std::move(shown))
{
    m_clock.start();
}

void FirstFrameWatch::watch(QQuickWindow *window)
{
    // Direct: with the threaded render loop both signals come from the render thread.
    connect(window, &QQuickWindow::beforeSynchronizing, this, [this] {
        if (!m_armed && m_frameNs < 0 && m_shown())
            m_armed = true;
    }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_armed.exchange(false))
            m_frameNs = m_clock.nsecsElapsed();
    }, Qt::DirectConnection);
}

bool FirstFrameWatch::wait(int timeoutMs)
{
    return turnEventLoopUntil([this] { return m_frameNs >= 0; }, timeoutMs);
}

bool turnEventLoopUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}
