/*
 * Drives a media player over D-Bus the way a desktop would and keeps the signals it sends back.
 * Method calls, property reads and writes and the name check all build a message and pass it to
 * one send function, which waits while the event loop runs. Change and seek signals arrive through
 * that same loop and pile up in lists, so a test must let events run before looking for them.
 */
#include "mpris_client.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QtTest>

namespace {

const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Declared ahead because the two functions call each other, which lets them unpack maps nested to
// any depth.
QVariant demarshalled(const QVariant &value);

QVariantMap demarshalledMap(QVariantMap map)
{
    for (QVariant &entry : map)
        entry = demarshalled(entry);
    return map;
}

// Maps inside variants arrive still marshalled.
QVariant demarshalled(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value;
    const auto argument = value.value<QDBusArgument>();
    // Only string-to-variant maps are unpacked; an argument of another signature is returned still
    // marshalled.
    if (argument.currentSignature() != QLatin1String("a{sv}"))
        return value;
    return demarshalledMap(qdbus_cast<QVariantMap>(argument));
}

} // namespace

// The named private connection keeps this client apart from the default session connection, so its
// messages really cross the bus.
MprisClient::MprisClient()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("mpris-client")))
{
    // The signature in SLOT is matched as text at run time, so renaming the slot or changing its
    // parameters must be repeated here.
    m_bus.connect(QString::fromLatin1(service), path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    m_bus.connect(QString::fromLatin1(service), path, QString::fromLatin1(playerInterface), QStringLiteral("Seeked"), this,
                  SLOT(onSeeked(qlonglong)));
}

MprisClient::~MprisClient()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-client"));
}

QDBusMessage MprisClient::send(const QDBusMessage &message)
{
    // A blocking call would stop the event loop that the player in this process needs to answer.
    QDBusPendingCall pending = m_bus.asyncCall(message);
    // After 20 seconds without an answer the caller gets an error message, so checking the reply
    // type covers timeouts and refusals alike.
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, 20000))
        return QDBusMessage::createError(QStringLiteral("test.Timeout"), QStringLiteral("no answer"));
    return pending.reply();
}

bool MprisClient::nameOnBus()
{
    // This goes to the bus itself, not to the player, so it gets an answer even when nobody owns
    // the name.
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << QString::fromLatin1(service);
    const QDBusMessage reply = send(ask);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

QDBusMessage MprisClient::call(const QString &method, const QVariantList &arguments, const QString &interface)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(service), path, interface, method);
    message.setArguments(arguments);
    return send(message);
}

QVariant MprisClient::property(const QString &name, const QString &interface)
{
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(service), path, propertiesInterface, QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = send(get);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // Get wraps its answer in a D-Bus variant, which is taken off before any map inside is
    // unpacked.
    return demarshalled(reply.arguments().value(0).value<QDBusVariant>().variant());
}

bool MprisClient::setProperty(const QString &name, const QVariant &value, const QString &interface)
{
    QDBusMessage set = QDBusMessage::createMethodCall(QString::fromLatin1(service), path, propertiesInterface, QStringLiteral("Set"));
    // Set expects its third argument as a variant; the plain value would be sent under its own
    // type and not match the method's signature.
    set << interface << name << QVariant::fromValue(QDBusVariant(value));
    return send(set).type() == QDBusMessage::ReplyMessage;
}

bool MprisClient::sawChange(const QString &name, const QVariant &value, const QString &interface) const
{
    return std::any_of(changes.cbegin(), changes.cend(), [&](const Change &change) {
        // The contains check matters because value() returns an invalid variant for a missing
        // name, which would equal an invalid expected value.
        return change.interface == interface && change.properties.contains(name) && change.properties.value(name) == value;
    });
}

void MprisClient::onPropertiesChanged(const QString &interface, const QVariantMap &properties, const QStringList &)
{
    // Names listed only as invalidated are dropped, so sawChange finds just properties sent with
    // their values.
    changes.append({interface, demarshalledMap(properties)});
}

void MprisClient::onSeeked(qlonglong position)
{
    seeks.append(position);
}
