#pragma once

#include "models/channel.h"
#include "screens/player/common/content_type.h"

#include <QList>
#include <QString>

#include <memory>

namespace velmora {

class IPlaylistService;

// What the programme guide reads from, and asks of, the main screen that owns it. The screen
// outlives its guide, so the guide may call the host for as long as the guide itself exists.
class EpgGuideHost
{
public:
    virtual ~EpgGuideHost() = default;

    // The screen's playlist service; null before start-up created one. Shared, so work that waits on
    // it keeps it alive even if the screen lets it go meanwhile.
    [[nodiscard]] virtual std::shared_ptr<IPlaylistService> playlistService() const = 0;
    // False once the screen is disposed: late answers and timer ticks must then change nothing.
    [[nodiscard]] virtual bool isMounted() const = 0;
    // The storage key of the screen's provider, which names its guide cache folder.
    [[nodiscard]] virtual QString providerStorageKey() const = 0;
    [[nodiscard]] virtual QString currentContentId() const = 0;
    [[nodiscard]] virtual ContentType currentContentType() const = 0;
    // The live channels of the "all" list, in list order (empty before they were loaded).
    [[nodiscard]] virtual ChannelList liveChannels() const = 0;
    // The rows of the guide grid: the live channels of the list shown, else all live channels.
    [[nodiscard]] virtual ChannelList gridChannels() const = 0;
};

} // namespace velmora
