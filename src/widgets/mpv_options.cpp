#include "mpv_options.h"

#include <QByteArray>
#include <QtGlobal>

#include <mpv/client.h>

namespace velmora {

void applyMpvOptions(mpv_handle *handle)
{
    static constexpr const char *options[][2] = {
        {"vo", "libmpv"},
        {"hwdec", "auto-safe"},
        {"gpu-hwdec-interop", "no"},
        {"keep-open", "yes"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"audio-fallback-to-null", "yes"},
        {"terminal", "no"},
        // Stream URLs carry credentials: never hand them to an external downloader.
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"cache", "yes"},
        {"demuxer-max-bytes", "64MiB"},
        {"demuxer-max-back-bytes", "16MiB"},
        {"stream-lavf-o", "reconnect=1,reconnect_streamed=1,reconnect_delay_max=5"},
        {"network-timeout", "20"},
        // Cheap scaling: the picture is small and often software-rendered.
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
    };
    for (const auto &[name, value] : options)
        mpv_set_option_string(handle, name, value);

    const QByteArray audioOutput = qgetenv("VELMORA_MPV_AO");
    if (!audioOutput.isEmpty())
        mpv_set_option_string(handle, "ao", audioOutput.constData());
}

} // namespace velmora
