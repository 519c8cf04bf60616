#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// A desktop's media controls as the tests play them: a client on a connection of its own to the
// test's session bus, talking to the player's MPRIS name as playerctl or a sound menu would. Calls
// wait for their answer while the event loop turns, so the player in the same process can answer.
class MprisClient : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *service = "org.mpris.MediaPlayer2.velmora";
    static constexpr const char *rootInterface = "org.mpris.MediaPlayer2";
    static constexpr const char *playerInterface = "org.mpris.MediaPlayer2.Player";

    MprisClient();
    ~MprisClient() override;

    // Someone owns the player's name on the bus.
    [[nodiscard]] bool nameOnBus();
    // A method of the player interface (or the root one); the answer, an error reply included.
    QDBusMessage call(const QString &method, const QVariantList &arguments = {},
                      const QString &interface = QString::fromLatin1(playerInterface));
    // Properties.Get; an invalid value when it fails. Maps (Metadata) come as QVariantMap.
    [[nodiscard]] QVariant property(const QString &name, const QString &interface = QString::fromLatin1(playerInterface));
    [[nodiscard]] QVariantMap metadata() { return property(QStringLiteral("Metadata")).toMap(); }
    // Properties.Set; false on an error reply.
    bool setProperty(const QString &name, const QVariant &value,
                     const QString &interface = QString::fromLatin1(playerInterface));

    // PropertiesChanged and Seeked as they came, oldest first.
    struct Change
    {
        QString interface;
        QVariantMap properties;
    };
    QList<Change> changes;
    QList<qlonglong> seeks;

    // Whether any change of the interface announced the property with this value.
    [[nodiscard]] bool sawChange(const QString &name, const QVariant &value,
                                 const QString &interface = QString::fromLatin1(playerInterface)) const;

private Q_SLOTS:
    void onPropertiesChanged(const QString &interface, const QVariantMap &properties, const QStringList &invalidated);
    void onSeeked(qlonglong position);

private:
    QDBusMessage send(const QDBusMessage &message);

    QDBusConnection m_bus;
};
