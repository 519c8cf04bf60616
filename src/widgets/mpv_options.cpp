#include "widgets/mpv_options.h"

#include "core/settings.h"
#include "widgets/mpv_library.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

namespace velmora {

namespace {

// What libavformat may open, also from inside a stream (HLS segments and keys, redirects): the
// network schemes the player accepts and the layers they run on (tls and tcp below https and
// rtmps, crypto for encrypted HLS, httpproxy for a proxy). No file, concat, subfile, data, pipe.
constexpr const char *protocolWhitelist =
    "protocol_whitelist=[http,https,tls,tcp,udp,rtp,rtmp,rtmps,rtsp,srt,crypto,httpproxy]";

constexpr const char *caBundle = "/etc/ssl/certs/ca-certificates.crt";

} // namespace

void applyMpvOptions(mpv_handle *handle)
{
    static constexpr const char *options[][2] = {
        {"vo", "libmpv"},
        {"gpu-hwdec-interop", "no"},
        {"keep-open", "yes"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"audio-fallback-to-null", "yes"},
        {"terminal", "no"},
        // Nothing of the user's mpv set-up and no script runs inside the player; stream URLs carry
        // credentials, so they never go to an external downloader either.
        {"config", "no"},
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        // A playlist from the network may not name local files (mpv's default, relied upon).
        {"load-unsafe-playlists", "no"},
        // Stream URLs carry credentials: only to a server that proves who it is.
        {"tls-verify", "yes"},
        {"demuxer-lavf-o", protocolWhitelist},
        {"cache", "yes"},
        {"demuxer-max-bytes", "64MiB"},
        {"demuxer-max-back-bytes", "16MiB"},
        {"network-timeout", "20"},
        // mpv would otherwise hold the scene graph's render thread inside each frame's render until
        // that frame's display time (up to 50 ms), and the UI thread waits for that thread on every
        // change it makes; with no offset mpv asks for each frame when it is due instead.
        {"video-timing-offset", "0"},
        // Cheap scaling: the picture is small and often software-rendered.
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
    };
    for (const auto &[name, value] : options)
        mpv().set_option_string(handle, name, value);
    const bool hardware = Settings().hardwareDecoding() == Settings::HardwareDecoding::Automatic;
    mpv().set_option_string(handle, "hwdec", hardware ? "auto-safe" : "no");
    const QByteArray streamOptions =
        QByteArrayLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=5,") + protocolWhitelist;
    mpv().set_option_string(handle, "stream-lavf-o", streamOptions.constData());
    // Without a bundle file, FFmpeg's TLS falls back to the system's trust store.
    if (QFile::exists(QString::fromLatin1(caBundle)))
        mpv().set_option_string(handle, "tls-ca-file", caBundle);

    const QByteArray audioOutput = qgetenv("VELMORA_MPV_AO");
    if (!audioOutput.isEmpty())
        mpv().set_option_string(handle, "ao", audioOutput.constData());
}

} // namespace velmora
