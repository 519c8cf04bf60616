/*
 * Passes what D-Bus clients read and call on to the media controls' host. Neither adaptor holds
 * playback state of its own: each property read here asks the host again, and media_properties
 * derives the values that are not plain fields of the status. Commands go straight to the host,
 * except Seek and SetPosition, which pass through MediaControls because it checks the target and
 * sends Seeked.
 */
#include "platform/media_controls_adaptors.h"

#include "platform/media_controls.h"
#include "platform/media_properties.h"

#include <algorithm>

namespace velmora {

namespace props = media_properties;

// The controls are the parent as well: this makes the adaptor part of the exported object and ties
// its life to it.
MediaRootAdaptor::MediaRootAdaptor(MediaControls &controls) : QDBusAbstractAdaptor(&controls), m_controls(controls) {}

bool MediaRootAdaptor::canSetFullscreen() const
{
    return props::hasTrack(m_controls.host().status());
}

bool MediaRootAdaptor::fullscreen() const
{
    return m_controls.host().status().fullScreen;
}

// Full screen shows the player alone: without anything playing there is nothing to show.
void MediaRootAdaptor::setFullscreen(bool fullscreen)
{
    // Without a track the request is dropped, whichever way it goes.
    if (canSetFullscreen())
        m_controls.host().setFullScreen(fullscreen);
}

void MediaRootAdaptor::Raise()
{
    m_controls.host().raise();
}

void MediaRootAdaptor::Quit()
{
    m_controls.host().quit();
}

MediaPlayerAdaptor::MediaPlayerAdaptor(MediaControls &controls) : QDBusAbstractAdaptor(&controls), m_controls(controls) {}

QString MediaPlayerAdaptor::playbackStatus() const
{
    return props::playbackStatus(m_controls.host().status());
}

QVariantMap MediaPlayerAdaptor::metadata() const
{
    return props::metadata(m_controls.host().status().track);
}

double MediaPlayerAdaptor::volume() const
{
    return m_controls.host().status().volume;
}

void MediaPlayerAdaptor::setVolume(double volume)
{
    // The host gets a value from 0 to 1: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    m_controls.host().setVolume(std::clamp(volume, 0.0, 1.0));
}

qlonglong MediaPlayerAdaptor::position() const
{
    return m_controls.host().positionUs();
}

bool MediaPlayerAdaptor::canGoNext() const
{
    return m_controls.host().status().canGoNext;
}

bool MediaPlayerAdaptor::canGoPrevious() const
{
    return m_controls.host().status().canGoPrevious;
}

bool MediaPlayerAdaptor::hasTrack() const
{
    // Serves both CanPlay and CanPause, so the two stay true together whether the track is paused
    // or running.
    return props::hasTrack(m_controls.host().status());
}

bool MediaPlayerAdaptor::canSeek() const
{
    return props::canSeek(m_controls.host().status());
}

void MediaPlayerAdaptor::Next()
{
    m_controls.host().next();
}

void MediaPlayerAdaptor::Previous()
{
    m_controls.host().previous();
}

void MediaPlayerAdaptor::Pause()
{
    m_controls.host().pause();
}

void MediaPlayerAdaptor::PlayPause()
{
    m_controls.host().playPause();
}

void MediaPlayerAdaptor::Stop()
{
    m_controls.host().stop();
}

void MediaPlayerAdaptor::Play()
{
    m_controls.host().play();
}

void MediaPlayerAdaptor::Seek(qlonglong Offset)
{
    // Microseconds from the present position; a negative offset goes back.
    m_controls.seekBy(Offset);
}

void MediaPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // The track id lets seekTo() refuse a request that arrives after the track has changed.
    m_controls.seekTo(TrackId, Position);
}

} // namespace velmora
