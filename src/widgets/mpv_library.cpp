/*
 * Opens libmpv at run time and fills a table of function pointers that the player calls mpv
 * through. The first mpvLibrary() call does the load and keeps its outcome for the whole process.
 * mpv() hands out that same table with no null check, so mpvLibrary() must have returned non-null
 * before it is used.
 */
#include "widgets/mpv_library.h"

#include <QLoggingCategory>

#include <dlfcn.h>

Q_DECLARE_LOGGING_CATEGORY(lcMpv)

namespace velmora {

namespace {

// Every function or none: a library too old for one of them is no libmpv to play with.
bool findFunctions(void *library, MpvLibrary &functions, QString *error)
{
    // Stays true until the first miss, so `error` names the first missing function and later
    // misses do not overwrite it.
    bool complete = true;
#define VELMORA_MPV_FIND(name)                                                                     \
    functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(library, "mpv_" #name));     \
    if (!functions.name) {                                                                         \
        if (error && complete)                                                                     \
            *error = QStringLiteral("mpv_" #name " is missing");                                   \
        complete = false;                                                                          \
    }
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_FIND)
#undef VELMORA_MPV_FIND
    return complete;
}

} // namespace

QString mpvLibraryFileName()
{
    // The major version sits above the low 16 bits: 2.1 is 0x20001, which shifts down to 2.
    return QStringLiteral("libmpv.so.%1").arg(MPV_CLIENT_API_VERSION >> 16);
}

std::optional<MpvLibrary> loadMpvLibrary(const QString &fileName, QString *error)
{
    // Never closed: a player's threads may outlive whoever let go of it last.
    void *library = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        if (error)
            *error = QString::fromLocal8Bit(dlerror());
        return std::nullopt;
    }
    MpvLibrary functions;
    if (!findFunctions(library, functions, error))
        return std::nullopt;
    return functions;
}

const MpvLibrary *mpvLibrary()
{
    // Threads racing here wait for one initialisation; a failure is kept too, so it is logged once
    // and never retried.
    static const std::optional<MpvLibrary> library = [] {
        QString error;
        auto loaded = loadMpvLibrary(mpvLibraryFileName(), &error);
        if (!loaded)
            qCWarning(lcMpv).noquote() << "libmpv could not be loaded:" << error;
        return loaded;
    }();
    return library ? &*library : nullptr;
}

const MpvLibrary &mpv()
{
    return *mpvLibrary();
}

} // namespace velmora
