#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace velmora {

// The rules of one video component, free of any player: which source is open, when it counts as
// initialised or ended (once per source, never ended when live), and when the start position is
// applied. The player feeds it reports; it answers with signals. One session serves every source
// of the component's life: an empty URL closes the current one, and any URL after that (the same
// one too) is a new source.
class PlaybackSession : public QObject
{
    Q_OBJECT
public:
    explicit PlaybackSession(QObject *parent = nullptr);

    // Parameters from the owner. Only a different URL reopens, an empty one stops; the others
    // apply from now on.
    void setUrl(const QString &url);
    // Opens the current source again as a new one (after it failed).
    void reopen();
    void setStartPosition(double seconds) { m_startPosition = seconds; }
    void setLive(bool live) { m_isLive = live; }
    // Delay of the timer way of applying the start position (1 s; shorter in tests).
    void setStartTimerInterval(int ms) { m_startTimer.setInterval(ms); }

    [[nodiscard]] QString currentUrl() const { return m_currentUrl; }
    [[nodiscard]] bool isInitialized() const { return m_isInitialized; }
    [[nodiscard]] bool hasEnded() const { return m_hasEnded; }

    // Reports of the player.
    void reportOpened();
    void reportPlaying(bool playing);
    void reportCompleted();
    void reportPosition(double seconds);
    void reportDuration(double seconds);
    void reportError(const QString &message);

Q_SIGNALS:
    void openRequested(const QString &url);
    void stopRequested();
    void seekRequested(double seconds);
    void initialized();
    void ended();
    void errorOccurred(const QString &message);
    void stateChanged();

private:
    void applyStartPositionOnTimer();
    // False when the start position lies at the very end (a movie watched to its end).
    [[nodiscard]] bool resumesBeforeTheEnd() const;
    // Forgets everything about the current source.
    void reset(const QString &url);

    QTimer m_startTimer;
    QString m_currentUrl;
    double m_startPosition{0};
    double m_armedPosition{0};
    double m_duration{0};
    bool m_isLive{false};
    bool m_isInitialized{false};
    bool m_hasEnded{false};
    bool m_waitingForPosition{false};
};

} // namespace velmora
