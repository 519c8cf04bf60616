#pragma once

#include "models/channel.h"

#include <QString>

#include <optional>

namespace velmora {

class PlaybackFlow;

// The live channel last played on a provider (kept under its storage key), so that a start can play
// it again when the settings ask for that.
namespace LastChannel {

// Keeps what plays when it is a live channel (not a programme of its archive).
void remember(const QString &storageKey, const PlaybackFlow &playback);

// The kept channel among these, when the start setting is "Último canal"; none otherwise, or when
// the provider no longer lists it.
[[nodiscard]] std::optional<Channel> toResume(const QString &storageKey, const ChannelList &channels);

} // namespace LastChannel

} // namespace velmora
