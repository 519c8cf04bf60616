#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// What the player may open: addresses on the network schemes IPTV streams come in (http, https,
// rtmp, rtmps, rtsp, rtp, udp, srt). Anything else, a local path, file:, edl:, av:, lavfi:, fd:,
// memory:, ytdl: and the like, would let a playlist make mpv read local files, devices or filter
// graphs. Gives the message for a refused address, which names its scheme but never the address;
// none when the address may be played.
[[nodiscard]] std::optional<QString> mediaAddressRefusal(QStringView address);

} // namespace velmora
