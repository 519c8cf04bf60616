#pragma once

#include "mpv_names.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

struct mpv_handle;
struct mpv_event;

namespace velmora {

using MpvHandle = std::shared_ptr<mpv_handle>;

// Owns one mpv player and turns its events into Qt signals on the GUI thread.
// The handle is shared with the renderer: whoever lets go last terminates the player, so the
// render context (owned by the renderer) always dies before the handle.
class MpvController : public QObject
{
    Q_OBJECT
public:
    explicit MpvController(QObject *parent = nullptr);
    ~MpvController() override;

    [[nodiscard]] MpvHandle handle() const { return m_handle; }
    [[nodiscard]] bool isValid() const { return m_handle != nullptr; }

    // All of these are asynchronous: mpv answers through the signals below.
    // A file is opened only once the render context exists: without it mpv would give up its
    // video output and play the source without picture. An address the media policy refuses never
    // reaches mpv: it ends in errorReported like a source mpv cannot open.
    void loadFile(const QString &url);
    void setRenderReady();
    void seekTo(double seconds);
    void setPaused(bool paused);
    void setKeepAspect(bool keep);
    void setTrack(MpvProperty kind, const QString &id);

    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    [[nodiscard]] QVariantList trackList() const { return m_trackList; }

Q_SIGNALS:
    void fileOpened();                    // the loadfile request was accepted
    void playingChanged(bool playing);    // pause/core-idle after playback-restart
    void completed();                     // end of file or eof-reached
    void positionChanged(double seconds); // throttled to about 10 Hz
    void durationChanged(double seconds); // 0 while unknown
    void pausedChanged(bool paused);
    void trackListChanged();
    void errorReported(const QString &message);

private:
    void openCurrentUrl();
    void refuse(const QString &message);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleEndFile(const mpv_event &event);
    void reportError(const QString &message);
    void updatePlaying();
    void setPropertyAsync(MpvProperty property, const char *value);

    MpvHandle m_handle;
    QElapsedTimer m_positionThrottle;
    QVariantList m_trackList;
    QString m_url;
    double m_position{0};
    double m_duration{0};
    bool m_paused{false};
    bool m_coreIdle{true};
    bool m_restarted{false};
    bool m_playing{false};
    bool m_renderReady{false};
};

} // namespace velmora
