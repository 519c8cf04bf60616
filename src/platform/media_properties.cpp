/*
 * Derives the bus values from a MediaStatus or MediaTrack. The functions keep no state, so the
 * same input gives the same values whether a client reads a property or MediaControls announces
 * it. For an announcement, rootProperties() and playerProperties() are built from the old and the
 * new status, and changed() picks out the entries to send.
 */
#include "platform/media_properties.h"

#include <QUrl>

namespace velmora::media_properties {

namespace {

// The name becomes an element of the track's path. Nothing yields an empty text, which could not
// stand there, so trackPath() answers that kind before asking.
QString kindName(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Live: return QStringLiteral("live");
    case MediaKind::Catchup: return QStringLiteral("catchup");
    case MediaKind::Movie: return QStringLiteral("movie");
    case MediaKind::Episode: return QStringLiteral("episode");
    case MediaKind::Nothing: break;
    }
    return {};
}

// Plain ASCII ranges, so every byte of a multi-byte UTF-8 character is escaped.
bool keptInPath(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

// One element of an object path that stands for exactly one id.
QString pathElement(const QString &id)
{
    QString element;
    const QByteArray bytes = id.toUtf8();
    for (const char byte : bytes) {
        // "a-1" becomes "a_2d1" and "a_1" becomes "a_5f1". The cast to uchar keeps bytes above 127
        // from turning negative, so "é" gives "_c3_a9".
        if (keptInPath(byte))
            element += QLatin1Char(byte);
        else
            element += QStringLiteral("_%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    }
    // A path element may not be empty. A lone "_" cannot meet another id, since an escape has two
    // digits after it.
    return element.isEmpty() ? QStringLiteral("_") : element;
}

// Decides whether a length is published. A catch-up track gets no mpris:length even when lengthUs
// is set, though it can be sought.
bool hasLength(MediaKind kind)
{
    return kind == MediaKind::Movie || kind == MediaKind::Episode;
}

} // namespace

QDBusObjectPath trackPath(const MediaTrack &track)
{
    if (track.kind == MediaKind::Nothing)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // A movie with the id 42 gives "/io/github/velmora/Player/track/movie/42".
    return QDBusObjectPath(QStringLiteral("/io/github/velmora/Player/track/%1/%2").arg(kindName(track.kind), pathElement(track.id)));
}

QVariantMap metadata(const MediaTrack &track)
{
    // The track id is present even when nothing plays; the map then holds only the NoTrack path.
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(track))}};
    if (track.kind == MediaKind::Nothing)
        return map;
    map.insert(QStringLiteral("xesam:title"), track.title);
    if (!track.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), track.album);
    if (!track.artFile.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(track.artFile).toString());
    // An unknown length is left out rather than sent as 0.
    if (hasLength(track.kind) && track.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), track.lengthUs);
    return map;
}

bool hasTrack(const MediaStatus &status)
{
    return status.track.kind != MediaKind::Nothing;
}

QString playbackStatus(const MediaStatus &status)
{
    // Asked first, so a status without a track reads as stopped even with paused set.
    if (!hasTrack(status))
        return QStringLiteral("Stopped");
    return status.paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

bool canSeek(const MediaStatus &status)
{
    // The length plays no part: a movie whose length is still unknown can be sought.
    return hasLength(status.track.kind) || status.track.kind == MediaKind::Catchup;
}

QVariantMap rootProperties(const MediaStatus &status)
{
    return {
        {QStringLiteral("CanSetFullscreen"), hasTrack(status)},
        {QStringLiteral("Fullscreen"), status.fullScreen},
    };
}

QVariantMap playerProperties(const MediaStatus &status)
{
    // The keys go out as property names and must match those the adaptor declares. Position is
    // left out, or playback moving on would count as a change at each announcement.
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus(status)},
        {QStringLiteral("Metadata"), metadata(status.track)},
        {QStringLiteral("Volume"), status.volume},
        {QStringLiteral("CanGoNext"), status.canGoNext},
        {QStringLiteral("CanGoPrevious"), status.canGoPrevious},
        {QStringLiteral("CanPlay"), hasTrack(status)},
        {QStringLiteral("CanPause"), hasTrack(status)},
        {QStringLiteral("CanSeek"), canSeek(status)},
    };
}

QVariantMap changed(const QVariantMap &before, const QVariantMap &now)
{
    QVariantMap difference;
    // Only the keys of now are visited, which is enough because both property maps have fixed
    // keys. A volume going from 0.5 to 0.8 yields just Volume with 0.8, while a new title sends
    // the whole Metadata map.
    for (auto entry = now.cbegin(); entry != now.cend(); ++entry) {
        if (before.value(entry.key()) != entry.value())
            difference.insert(entry.key(), entry.value());
    }
    return difference;
}

} // namespace velmora::media_properties
