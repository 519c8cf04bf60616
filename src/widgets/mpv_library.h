#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QString>

#include <optional>

namespace velmora {

// The libmpv functions the player uses, looked up in the shared library at run time. libmpv pulls
// in some 170 libraries (FFmpeg with its codecs, audio and video outputs, subtitle renderers) that
// take about 35 MB once mapped and 60 ms to load; browsing needs none of them, so they are loaded
// with the first player instead of with the program.
#define VELMORA_MPV_FUNCTIONS(X)                                                                   \
    X(create)                                                                                      \
    X(initialize)                                                                                  \
    X(terminate_destroy)                                                                           \
    X(set_option_string)                                                                           \
    X(set_property_async)                                                                          \
    X(observe_property)                                                                            \
    X(command_async)                                                                               \
    X(request_log_messages)                                                                        \
    X(set_wakeup_callback)                                                                         \
    X(wait_event)                                                                                  \
    X(error_string)                                                                                \
    X(render_context_create)                                                                       \
    X(render_context_set_update_callback)                                                          \
    X(render_context_update)                                                                       \
    X(render_context_render)                                                                       \
    X(render_context_free)

struct MpvLibrary
{
#define VELMORA_MPV_MEMBER(name) decltype(&::mpv_##name) name = nullptr;
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_MEMBER)
#undef VELMORA_MPV_MEMBER
};

// The file of the libmpv whose headers the program was built with (libmpv.so.2 for client API 2.x).
[[nodiscard]] QString mpvLibraryFileName();

// Opens the library `fileName` and finds every function; nothing when either fails, with the
// reason in `error`. An opened library stays loaded until the process ends.
[[nodiscard]] std::optional<MpvLibrary> loadMpvLibrary(const QString &fileName, QString *error = nullptr);

// The program's libmpv, loaded on the first call from any thread; null when it cannot be loaded.
[[nodiscard]] const MpvLibrary *mpvLibrary();

// The program's libmpv once mpvLibrary() gave it: only for code that holds a player.
[[nodiscard]] const MpvLibrary &mpv();

} // namespace velmora
