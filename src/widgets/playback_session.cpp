#include "widgets/playback_session.h"

#include "core/console_log.h"
#include "core/end_zone.h"

namespace velmora {

namespace {

// Readable as h:mm:ss, e.g. 0:02:05.
QString formatPosition(double seconds)
{
    const auto total = static_cast<qint64>(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

PlaybackSession::PlaybackSession(QObject *parent) : QObject(parent)
{
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(1000);
    connect(&m_startTimer, &QTimer::timeout, this, &PlaybackSession::applyStartPositionOnTimer);
}

void PlaybackSession::setUrl(const QString &url)
{
    if (url == m_currentUrl)
        return;
    reset(url);
    if (url.isEmpty())
        Q_EMIT stopRequested();
    else
        Q_EMIT openRequested(url);
}

void PlaybackSession::reopen()
{
    const QString url = m_currentUrl;
    if (url.isEmpty())
        return;
    reset(url);
    Q_EMIT openRequested(url);
}

void PlaybackSession::reset(const QString &url)
{
    m_currentUrl = url;
    m_hasEnded = false;
    m_isInitialized = false;
    m_duration = 0;
    // A wait armed for the previous source must not seek the new one.
    m_waitingForPosition = false;
    m_startTimer.stop();
    Q_EMIT stateChanged();
}

void PlaybackSession::reportOpened()
{
    if (m_startPosition <= 0 || m_currentUrl.isEmpty())
        return;
    m_armedPosition = m_startPosition;
    m_waitingForPosition = true;
    m_startTimer.start();
}

void PlaybackSession::reportPlaying(bool playing)
{
    if (!playing || m_isInitialized || m_currentUrl.isEmpty())
        return;
    m_isInitialized = true;
    Q_EMIT stateChanged();
    Q_EMIT initialized();
}

void PlaybackSession::reportCompleted()
{
    if (m_isLive || m_hasEnded || m_currentUrl.isEmpty())
        return;
    m_hasEnded = true;
    Q_EMIT stateChanged();
    Q_EMIT ended();
}

void PlaybackSession::reportPosition(double)
{
    if (!m_waitingForPosition || m_duration <= 0)
        return;
    m_waitingForPosition = false;
    if (resumesBeforeTheEnd())
        Q_EMIT seekRequested(m_armedPosition);
}

bool PlaybackSession::resumesBeforeTheEnd() const
{
    return !isInEndZone(m_armedPosition, m_duration);
}

void PlaybackSession::reportDuration(double seconds)
{
    m_duration = seconds;
}

void PlaybackSession::reportError(const QString &message)
{
    Q_EMIT errorOccurred(message);
}

void PlaybackSession::applyStartPositionOnTimer()
{
    if (m_duration <= 0 || !resumesBeforeTheEnd())
        return;
    Q_EMIT seekRequested(m_armedPosition);
    logLine(QStringLiteral("⏩ [VideoPlayerWidget] Retomando de %1").arg(formatPosition(m_armedPosition)));
}

} // namespace velmora
