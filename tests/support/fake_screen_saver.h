#pragma once

#include <QObject>
#include <QStringList>

// No desktop runs in the test session, so this object plays the desktop's screen saver on the
// real session bus; wake locks talk to it over D-Bus as to the real one.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Registers on the session bus; false when the name or path is taken.
    bool registerOnSessionBus();

    QStringList calls;
    uint nextCookie{41};

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason);
    void UnInhibit(uint cookie);
};
