#pragma once

#include "platform/media_host.h"

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

// How the media controls' state reads on the session bus: the values of the properties of
// org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player.
namespace velmora::media_properties {

// "/io/github/velmora/Player/track/{kind}/{id}", the id with every byte that may not stand in an
// object path (and "_" itself) written as "_" and two hex digits, so different ids never meet;
// the NoTrack path while nothing plays.
[[nodiscard]] QDBusObjectPath trackPath(const MediaTrack &track);
// mpris:trackid, xesam:title, and what is known of xesam:album, mpris:artUrl (a file URL) and
// mpris:length (movies and episodes). Never the stream's address.
[[nodiscard]] QVariantMap metadata(const MediaTrack &track);
// "Playing", "Paused" or "Stopped".
[[nodiscard]] QString playbackStatus(const MediaStatus &status);
[[nodiscard]] bool hasTrack(const MediaStatus &status);
// Movies, episodes and past programmes from the archive.
[[nodiscard]] bool canSeek(const MediaStatus &status);

// The properties PropertiesChanged announces, by name; the others never change.
[[nodiscard]] QVariantMap rootProperties(const MediaStatus &status);
[[nodiscard]] QVariantMap playerProperties(const MediaStatus &status);
// The entries of now that differ from before.
[[nodiscard]] QVariantMap changed(const QVariantMap &before, const QVariantMap &now);

} // namespace velmora::media_properties
