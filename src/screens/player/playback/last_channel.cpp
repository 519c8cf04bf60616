/*
 * Stores the id of the live channel that plays and finds that channel again at a start. remember
 * writes the id under the provider's storage key through Settings, and toResume reads it back
 * under the same key.
 */
#include "screens/player/playback/last_channel.h"

#include "core/settings.h"
#include "screens/player/playback/playback_flow.h"

namespace velmora::LastChannel {

void remember(const QString &storageKey, const PlaybackFlow &playback)
{
    // Stopping clears the id before the address.
    if (playback.isLive() && !playback.isCatchup() && !playback.videoUrl().isEmpty() && !playback.contentId().isEmpty())
        Settings().setLastChannel(storageKey, playback.contentId());
}

std::optional<Channel> toResume(const QString &storageKey, const ChannelList &channels)
{
    const Settings settings;
    if (settings.startAction() != Settings::StartAction::LastChannel)
        return std::nullopt;
    const QString id = settings.lastChannel(storageKey);
    if (id.isEmpty())
        return std::nullopt;
    // The first channel with the kept id wins, should the list hold it twice.
    for (const Channel &channel : channels) {
        if (channel.id == id)
            return channel;
    }
    return std::nullopt;
}

} // namespace velmora::LastChannel
