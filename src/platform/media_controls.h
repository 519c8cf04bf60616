#pragma once

#include "platform/media_host.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>

namespace velmora {

class MediaPlayerAdaptor;

// The desktop's media controls (media keys, the sound menu, playerctl) over MPRIS on the session
// bus: the name org.mpris.MediaPlayer2.velmora with /org/mpris/MediaPlayer2, served from what the
// host shows and does. The owner opens it while its screen is up and closes it when the screen
// goes, so the name always speaks for the screen that plays. Without a session bus, or with the
// name taken, it logs that once and stays harmless.
class MediaControls : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *serviceName = "org.mpris.MediaPlayer2.velmora";
    static constexpr const char *objectPath = "/org/mpris/MediaPlayer2";

    explicit MediaControls(MediaHost &host, QObject *parent = nullptr);
    ~MediaControls() override;

    // True once the object and the name are on the bus.
    bool open();
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }

    // Something the host shows may have changed. What did goes out in one PropertiesChanged per
    // interface at the end of this turn of the event loop, however many changes the turn brought.
    void follow();

    [[nodiscard]] MediaHost &host() { return m_host; }
    // From where the track is now; past its end it goes on to the next one.
    void seekBy(qint64 offsetUs);
    // Only for the track that plays, and within it.
    void seekTo(const QDBusObjectPath &track, qint64 positionUs);
    // The player went on from another position, asked for here or not: clients hear where it is.
    void announceSeek();

private:
    void announce();
    void sendChanged(const QString &interface, const QVariantMap &properties);
    void jumpTo(qint64 positionUs);

    MediaHost &m_host;
    MediaPlayerAdaptor *m_player;
    MediaStatus m_announced;
    bool m_open{false};
    bool m_announcePending{false};
    bool m_jumpPending{false};
};

} // namespace velmora
