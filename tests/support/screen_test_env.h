#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Points the preferences store at a fresh folder for one test program; call it in main before the
// application object exists, since QSettings reads XDG_CONFIG_HOME once.
inline QTemporaryDir &isolatePreferences()
{
    static QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    return dir;
}
