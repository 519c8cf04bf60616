/*
 * Puts the host's playback state on the session bus and carries out the seeks clients ask for.
 * open() registers the object and then the name, and keeps a snapshot of the host's status.
 * follow() queues one announce(), which compares that snapshot with the present status, sends what
 * differs and keeps the new status for next time. Jumps take a separate path, as Seeked signals
 * sent through the player adaptor. Before open() and after close() nothing is announced.
 */
#include "platform/media_controls.h"

#include "platform/media_controls_adaptors.h"
#include "platform/media_properties.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcMediaControls, "velmora.mediacontrols")

namespace velmora {

namespace props = media_properties;

namespace {

const QString name = QString::fromLatin1(MediaControls::serviceName);
const QString path = QString::fromLatin1(MediaControls::objectPath);

} // namespace

MediaControls::MediaControls(MediaHost &host, QObject *parent)
    : QObject(parent), m_host(host), m_player(new MediaPlayerAdaptor(*this))
{
    // No pointer is kept: the adaptor is a child of this object, which deletes it, and
    // ExportAdaptors finds it there.
    new MediaRootAdaptor(*this);
}

MediaControls::~MediaControls()
{
    close();
}

bool MediaControls::open()
{
    if (m_open)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcMediaControls) << "media controls unavailable, no session bus:" << bus.lastError().message();
        return false;
    }
    // The object goes first, so a client that sees the name appear finds the object already there.
    if (!bus.registerObject(path, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(lcMediaControls) << "media controls unavailable, the object path is taken";
        return false;
    }
    // Another instance of the program may hold the name: that one keeps the desktop's controls.
    if (!bus.registerService(name)) {
        // Undone so that a later open() can register the path again.
        bus.unregisterObject(path);
        qCInfo(lcMediaControls) << "media controls unavailable, the name" << name << "is taken";
        return false;
    }
    // The baseline for the first announce(): only what changes from here on is sent.
    m_announced = m_host.status();
    m_open = true;
    return true;
}

void MediaControls::close()
{
    if (!m_open)
        return;
    // An announce() still in the queue finds this false and sends nothing.
    m_open = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(name);
    bus.unregisterObject(path);
}

void MediaControls::follow()
{
    if (!m_open || m_announcePending)
        return;
    m_announcePending = true;
    QMetaObject::invokeMethod(this, &MediaControls::announce, Qt::QueuedConnection);
}

void MediaControls::announce()
{
    // Cleared before the check below; otherwise a close() with an announcement queued would leave
    // follow() blocked after the next open().
    m_announcePending = false;
    if (!m_open)
        return;
    const MediaStatus now = m_host.status();
    sendChanged(QStringLiteral("org.mpris.MediaPlayer2"),
                props::changed(props::rootProperties(m_announced), props::rootProperties(now)));
    sendChanged(QStringLiteral("org.mpris.MediaPlayer2.Player"),
                props::changed(props::playerProperties(m_announced), props::playerProperties(now)));
    m_announced = now;
}

void MediaControls::sendChanged(const QString &interface, const QVariantMap &properties)
{
    if (properties.isEmpty())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The empty list is the one for properties named without a value: here each change carries its
    // value.
    signal << interface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void MediaControls::seekBy(qint64 offsetUs)
{
    const MediaStatus status = m_host.status();
    if (!props::canSeek(status))
        return;
    // At 5 s, an offset of -10 s lands on 0. At 95 s of a 100 s track, +10 s gives 105 s and goes
    // to the next item. With an unknown length (0) there is no upper limit.
    const qint64 target = std::max<qint64>(0, m_host.positionUs() + offsetUs);
    if (status.track.lengthUs > 0 && target > status.track.lengthUs)
        m_host.next();
    else
        jumpTo(target);
}

void MediaControls::seekTo(const QDBusObjectPath &track, qint64 positionUs)
{
    const MediaStatus status = m_host.status();
    // A position outside the track is ignored, not clamped. The path comparison below drops a
    // request meant for a track that has since been replaced.
    const bool withinTrack = positionUs >= 0 && (status.track.lengthUs <= 0 || positionUs <= status.track.lengthUs);
    if (props::canSeek(status) && withinTrack && track == props::trackPath(status.track))
        jumpTo(positionUs);
}

// The flag is taken and cleared before m_open is looked at, so a jump's mark does not outlast the
// next report even while closed.
void MediaControls::announceSeek()
{
    // A jump asked for here was announced when it was asked.
    if (std::exchange(m_jumpPending, false) || !m_open)
        return;
    Q_EMIT m_player->Seeked(m_host.positionUs());
}

// Position is read on request, never announced: a jump is what clients are told about.
void MediaControls::jumpTo(qint64 positionUs)
{
    m_host.seekTo(positionUs);
    m_jumpPending = true;
    Q_EMIT m_player->Seeked(positionUs);
}

} // namespace velmora
