#pragma once

#include "platform/media_host.h"
#include "screens/player/media/picture_files.h"

#include <QObject>
#include <QPointer>

namespace velmora {

class ChannelZapper;
class EpgGuide;
class FullScreenMode;
class PlaybackFlow;
class PlayerKey;
class SeriesFlow;
class VideoPlayerWidget;

// What the media controls read and drive; the screen makes these first and keeps them longer.
struct MediaHostNeighbours
{
    PlaybackFlow &playback;
    PlayerKey &playerKey;
    ChannelZapper &zapper;
    SeriesFlow &series;
    EpgGuide &guide;
    FullScreenMode &fullScreen;
};

// The main screen as the desktop's media controls see it: what plays and the player it plays in,
// zapping (live channels) and the series' episodes for next and previous, full screen and the
// window. changed() says that something they show may have changed.
class ScreenMediaHost : public QObject, public MediaHost
{
    Q_OBJECT
public:
    explicit ScreenMediaHost(MediaHostNeighbours neighbours, QObject *parent = nullptr);

    // Pictures come from the picture cache of the QML engine that made the screen.
    void usePicturesOf(const QObject &screen) { m_pictures.useCacheOf(screen); }

    [[nodiscard]] MediaStatus status() override;
    [[nodiscard]] qint64 positionUs() override;
    void play() override;
    void pause() override;
    void playPause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seekTo(qint64 positionUs) override;
    void setVolume(double volume) override;
    void setFullScreen(bool fullScreen) override;
    void raise() override;
    void quit() override;

Q_SIGNALS:
    void changed();
    // The player went on from another position: the keys, the seek bar or the desktop asked.
    void seeked();

private:
    void followNeighbours();
    // The component's own reports: pause, duration and volume.
    void followPlayer();
    [[nodiscard]] VideoPlayerWidget *player() const;
    [[nodiscard]] MediaKind kind() const;
    [[nodiscard]] MediaTrack track(MediaKind kind);
    [[nodiscard]] QString album(MediaKind kind) const;
    [[nodiscard]] QString pictureAddress() const;

    MediaHostNeighbours m_neighbours;
    PictureFiles m_pictures;
    QPointer<VideoPlayerWidget> m_followedPlayer;
};

} // namespace velmora
