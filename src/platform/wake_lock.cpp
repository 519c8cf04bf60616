/*
 * Turns a wanted on/off state into asynchronous D-Bus calls, so that one object never asks for a
 * second inhibition while it holds or awaits one. setActive() records the wish and then requests a
 * cookie or gives it back. The answer arrives later, in the handler inside inhibit(), which checks
 * it against the wish as it stands by then.
 */
#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWakeLock, "velmora.wakelock")

namespace velmora {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

WakeLock::WakeLock(QObject *parent) : QObject(parent) {}

WakeLock::~WakeLock()
{
    if (m_cookie != 0)
        release();
}

void WakeLock::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    // Switching on, off and on again before the reply sends a single Inhibit: the pending answer
    // serves the last wish.
    if (active && m_cookie == 0 && !m_requestPending)
        inhibit();
    else if (!active && m_cookie != 0)
        release();
}

void WakeLock::inhibit()
{
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Velmora Player") << QStringLiteral("Reproduzindo vídeo");
    m_requestPending = true;
    // As a child of this object, the watcher goes with it.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_requestPending = false;
        const QDBusPendingReply<uint> reply = *watcher;
        // After an error m_active stays true and nothing retries; switching off and on asks again.
        if (reply.isError()) {
            qCInfo(lcWakeLock) << "screen saver inhibition unavailable:" << reply.error().message();
            return;
        }
        m_cookie = reply.value();
        Q_EMIT cookieChanged();
        // Switched off while the request was on its way.
        if (!m_active)
            release();
    });
}

void WakeLock::release()
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << m_cookie;
    QDBusConnection::sessionBus().asyncCall(call);
    m_cookie = 0;
    Q_EMIT cookieChanged();
}

} // namespace velmora
