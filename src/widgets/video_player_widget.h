#pragma once

#include "widgets/mpv_item.h"
#include "widgets/playback_session.h"
#include "widgets/volume_memory.h"
#include "widgets/player_key.h"

#include <QCoroTask>
#include <QPointer>
#include <QWindow>

#include <chrono>

namespace velmora {

class WakeLock;

// The embedded video component: one player for the component's whole life. The owner sets url,
// isLive, startPosition and isFullScreen and listens to initialized, videoEnded and errorOccurred.
// A new url replaces the source on the same player; an empty one stops it (the view turns black).
// While focused, Arrow Left/Right seek by 10 s; every other key goes on to the owner.
class VideoPlayerWidget : public MpvItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool isLive READ isLive WRITE setIsLive NOTIFY isLiveChanged)
    Q_PROPERTY(double startPosition READ startPosition WRITE setStartPosition NOTIFY startPositionChanged)
    Q_PROPERTY(bool isFullScreen READ isFullScreen WRITE setIsFullScreen NOTIFY isFullScreenChanged)
    Q_PROPERTY(velmora::PlayerKey *playerKey READ playerKey WRITE setPlayerKey NOTIFY playerKeyChanged)
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY sessionChanged)
    Q_PROPERTY(bool hasEnded READ hasEnded NOTIFY sessionChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY sessionChanged)
    Q_PROPERTY(double currentPosition READ currentPosition NOTIFY currentPositionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)
    Q_PROPERTY(QVariantList trackList READ trackList NOTIFY trackListChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
public:
    explicit VideoPlayerWidget(QQuickItem *parent = nullptr);
    ~VideoPlayerWidget() override;

    [[nodiscard]] QString url() const { return m_url; }
    void setUrl(const QString &url);
    [[nodiscard]] bool isLive() const { return m_isLive; }
    void setIsLive(bool live);
    [[nodiscard]] double startPosition() const { return m_startPosition; }
    void setStartPosition(double seconds);
    [[nodiscard]] bool isFullScreen() const { return m_isFullScreen; }
    void setIsFullScreen(bool fullScreen);
    [[nodiscard]] PlayerKey *playerKey() const { return m_playerKey; }
    void setPlayerKey(PlayerKey *key);

    [[nodiscard]] bool isInitialized() const { return m_session.isInitialized(); }
    [[nodiscard]] bool hasEnded() const { return m_session.hasEnded(); }
    [[nodiscard]] QString currentUrl() const { return m_session.currentUrl(); }
    [[nodiscard]] double currentPosition() { return controller().position(); }
    [[nodiscard]] double duration() { return controller().duration(); }
    [[nodiscard]] bool isPaused() { return controller().isPaused(); }
    [[nodiscard]] QVariantList trackList() { return controller().trackList(); }

    [[nodiscard]] PlaybackSession &session() { return m_session; }

    // Volume (0-100) and mute, remembered across runs.
    [[nodiscard]] int volume() const { return m_volume.percent; }
    void setVolume(int percent);
    [[nodiscard]] bool isMuted() const { return m_volume.muted; }
    void setMuted(bool muted);
    Q_INVOKABLE void changeVolume(int delta) { setVolume(m_volume.percent + delta); }
    Q_INVOKABLE void toggleMute() { setMuted(!m_volume.muted); }
    Q_INVOKABLE void seekTo(double seconds);

    Q_INVOKABLE void togglePlayPause();
    // Opens the current address again, as when it was first given.
    void reload();
    Q_INVOKABLE void seekForward();
    Q_INVOKABLE void seekBackward();
    Q_INVOKABLE void setPaused(bool paused);
    Q_INVOKABLE void selectAudioTrack(const QString &id);
    Q_INVOKABLE void selectSubtitleTrack(const QString &id);

    // Stops the player and waits, at most `limit`, until mpv has let go of its video output, so
    // that destroying the component right after frees its render context without waiting for mpv.
    QCoro::Task<void> stopAndWaitIdle(std::chrono::milliseconds limit);

Q_SIGNALS:
    void initialized();
    void videoEnded();
    void errorOccurred(const QString &message);
    void volumeChanged();
    void mutedChanged();
    void urlChanged();
    void isLiveChanged();
    void startPositionChanged();
    void isFullScreenChanged();
    void playerKeyChanged();
    void sessionChanged();
    void currentPositionChanged();
    // A seek of the source that plays has landed, whoever asked for it.
    void seeked();
    void durationChanged();
    void pausedChanged();
    void trackListChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void connectController();
    void connectSession();
    void stopUnlessReplaced();
    void seekBy(double seconds);
    void pauseWhenHidden(QWindow::Visibility visibility);

    PlaybackSession m_session;
    WakeLock *m_wakeLock{nullptr};
    QPointer<PlayerKey> m_playerKey;
    QMetaObject::Connection m_windowConnection;
    QString m_url;
    double m_startPosition{0};
    bool m_isLive{false};
    bool m_isFullScreen{false};
    PlayerVolume m_volume{rememberedVolume()};
};

} // namespace velmora
