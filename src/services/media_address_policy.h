#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// What the player may open: addresses on the network schemes IPTV streams come in (http, https,
// rtmp, rtmps, rtsp, rtp, udp, srt). Anything else, a local path, file:, edl:, av:, lavfi:, fd:,
// memory:, ytdl: and the like, would let a playlist make mpv read local files, devices or filter
// graphs.
//
// Nor may an address make the player a server that takes traffic from any host:
// - udp and rtp: FFmpeg receives them by binding the address's port. For a multicast group it binds
//   the group's address and joins it, so only that group's traffic arrives; for anything else (no
//   host as in "udp://@:1234", 0.0.0.0, a unicast address, a host name) it binds the port on every
//   interface and reads datagrams from whoever sends them. So the host must be a literal multicast
//   group: 224.0.0.0/4 or ff00::/8 ("udp://@239.1.1.1:1234", the usual form of an operator's IPTV).
// - srt: caller mode, the default, connects to the host named; "mode=listener" and
//   "mode=rendezvous" wait for whoever calls. So no "mode" other than caller, and a host.
// The host is read as FFmpeg reads it: after the last '@' of the authority, inside [] for IPv6.
//
// Gives the message for a refused address, which names its scheme but never the address; none when
// the address may be played.
[[nodiscard]] std::optional<QString> mediaAddressRefusal(QStringView address);

} // namespace velmora
