#include "fake_screen_saver.h"

#include <QDBusConnection>

bool FakeScreenSaver::registerOnSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.registerObject("/org/freedesktop/ScreenSaver", this, QDBusConnection::ExportAllSlots) &&
           bus.registerService("org.freedesktop.ScreenSaver");
}

uint FakeScreenSaver::Inhibit(const QString &application, const QString &reason)
{
    calls << QStringLiteral("Inhibit %1 / %2").arg(application, reason);
    return ++nextCookie;
}

void FakeScreenSaver::UnInhibit(uint cookie)
{
    calls << QStringLiteral("UnInhibit %1").arg(cookie);
}
