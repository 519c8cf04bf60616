#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora {

// What kind of item plays: it decides what the desktop may do with it (a live channel cannot be
// sought, a past programme from the archive can).
enum class MediaKind
{
    Nothing,
    Live,
    Catchup,
    Movie,
    Episode
};

// What plays, as the desktop's media controls describe it.
struct MediaTrack
{
    MediaKind kind{MediaKind::Nothing};
    // Tells the items of one kind apart.
    QString id;
    QString title;
    // The series of an episode, the programme on air of a channel.
    QString album;
    // The picture as a file on this machine; empty while there is none. Never an address of the
    // provider: those may carry the user's credentials.
    QString artFile;
    // Microseconds; 0 while unknown.
    qint64 lengthUs{0};

    bool operator==(const MediaTrack &) const = default;
};

struct MediaStatus
{
    MediaTrack track;
    bool paused{false};
    // 0 to 1.
    double volume{1.0};
    bool canGoNext{false};
    bool canGoPrevious{false};
    bool fullScreen{false};

    bool operator==(const MediaStatus &) const = default;
};

// What the desktop's media controls read and drive; the main screen implements it.
class MediaHost
{
public:
    virtual ~MediaHost() = default;

    [[nodiscard]] virtual MediaStatus status() = 0;
    [[nodiscard]] virtual qint64 positionUs() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Somewhere from 0 to the track's length.
    virtual void seekTo(qint64 positionUs) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    // The window comes to the front and takes the keyboard.
    virtual void raise() = 0;
    // As closing the window does.
    virtual void quit() = 0;
};

} // namespace velmora
