#pragma once

#include "widgets/mpv_names.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_event;

namespace velmora {

using MpvHandle = std::shared_ptr<mpv_handle>;

// Loads libmpv if need be and makes a player with the program's options; null if either fails.
// Takes some 65 ms the first time: run it on a worker.
[[nodiscard]] MpvHandle createMpvPlayer();
using MpvPlayerFactory = MpvHandle (*)();

// Owns one mpv player and turns its events into Qt signals on the GUI thread. The player is made
// on a worker when the first source is asked for (loading libmpv with it), not with the controller.
// The handle is shared with the renderer: whoever lets go last terminates the player (on a worker
// thread), so the render context (owned by the renderer) always dies before the handle.
// One player serves source after source: a new address replaces the current one, and reports of
// a source that was replaced or stopped never reach the signals below.
class MpvController : public QObject
{
    Q_OBJECT
public:
    explicit MpvController(QObject *parent = nullptr, MpvPlayerFactory createPlayer = createMpvPlayer);
    ~MpvController() override;

    // Null until the player exists (playerCreated).
    [[nodiscard]] MpvHandle handle() const { return m_handle; }
    [[nodiscard]] bool isValid() const { return m_handle != nullptr; }
    // Makes the player now if it is not made or being made yet; loadFile calls it. If it cannot be
    // made, the wanted source and every later one end in errorReported.
    void createPlayer();
    // Tells players apart for the life of the process (1 for the first one created).
    [[nodiscard]] quint64 serial() const { return m_serial; }

    // All of these are asynchronous: mpv answers through the signals below.
    // A file is opened only once the render context exists: without it mpv would give up its
    // video output and play the source without picture. An address the media policy refuses never
    // reaches mpv: it ends in errorReported like a source mpv cannot open.
    void loadFile(const QString &url);
    void stop();
    void setRenderReady();
    void seekTo(double seconds);
    void setPaused(bool paused);
    void setVolume(int percent);
    void setMuted(bool muted);
    void setTrack(MpvProperty kind, const QString &id);

    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    [[nodiscard]] QVariantList trackList() const { return m_trackList; }
    // The newest source has shown its first picture; false while one loads and after a stop.
    [[nodiscard]] bool hasPicture() const { return m_current && m_restarted; }
    // Nothing is loaded and mpv has let go of its video output.
    [[nodiscard]] bool isIdle() const { return m_idle; }

Q_SIGNALS:
    void fileOpened();                    // the newest loadfile request was accepted
    void playingChanged(bool playing);    // pause/core-idle after playback-restart
    void completed();                     // end of file or eof-reached
    void seeked();                        // playback went on from a new position of the same source
    void positionChanged(double seconds); // throttled to about 10 Hz
    void durationChanged(double seconds); // 0 while unknown
    void pausedChanged(bool paused);
    void trackListChanged();
    void errorReported(const QString &message);
    void hasPictureChanged();
    void idleChanged(bool idle);
    void playerCreated();

private:
    enum class Creation
    {
        NotStarted,
        Running,
        Done,
        Failed,
    };

    void adopt(MpvHandle handle);
    void openCurrentUrl();
    void refuse(const QString &message);
    void keepErrorLine(const QString &line);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleSourceProperty(MpvProperty property, const mpv_event &event);
    void handleLoadReply(const mpv_event &event);
    void handleStartFile(const mpv_event &event);
    void handleEndFile(const mpv_event &event);
    void reportError(const QString &message);
    void updateCurrent();
    void setCurrent(bool current);
    void setRestarted(bool restarted);
    void updatePlaying();
    void setPropertyAsync(MpvProperty property, const char *value);

    MpvPlayerFactory m_createPlayer;
    MpvHandle m_handle;
    Creation m_creation{Creation::NotStarted};
    std::map<MpvProperty, QByteArray> m_unsentProperties;
    quint64 m_serial{0};
    QElapsedTimer m_positionThrottle;
    QVariantList m_trackList;
    QString m_url;
    double m_position{0};
    double m_duration{0};
    // Which source mpv's events belong to: loadfile requests not answered yet, the playlist entry
    // of the newest one once answered, and the entry mpv started last.
    int m_pendingLoads{0};
    qint64 m_newestEntry{-1};
    QStringList m_errorLines;  // mpv's warning and error lines since the current source was asked for
    std::optional<QString> m_failedOpen;  // mpv's error for the current source, reported once the lines are in
    qint64 m_startedEntry{-1};
    bool m_wanted{false};  // a source was asked for and not stopped since
    bool m_current{false}; // mpv plays the newest source: its events are ours
    bool m_paused{false};
    bool m_coreIdle{true};
    bool m_restarted{false};
    bool m_playing{false};
    bool m_idle{true};
    bool m_renderReady{false};
};

} // namespace velmora
