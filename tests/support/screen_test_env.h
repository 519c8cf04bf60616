#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

// Points the preferences store at a fresh folder for one test program; call it in main before the
// application object exists, since QSettings reads XDG_CONFIG_HOME once.
inline QTemporaryDir &isolatePreferences()
{
    static QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    return dir;
}

// The storage key of the provider whose lists and guides a test keeps when no real provider is
// involved.
inline QString testStorageKey()
{
    return QStringLiteral("0123456789abcdef");
}

// Names the application as the program does, so the preferences store is the program's own.
inline void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora Player"));
}
