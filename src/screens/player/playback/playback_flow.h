#pragma once

#include "screens/player/common/content_item.h"

#include <QString>

#include <chrono>

namespace velmora {

class PlayerScreenState;
struct PlayerScreenFields;
class VideoPlayerWidget;

// Turns a chosen item into playback in the screen's video component: works out the stream URL and
// start position, keeps the loading overlay while the stream is prepared, saves the position every
// few seconds into continue watching, reacts to the component's reports and stops playback.
class PlaybackFlow
{
public:
    explicit PlaybackFlow(PlayerScreenState &owner) : m_owner(owner) {}

    // The URL is made locally, so playback starts (or fails) before this returns; series go on
    // asynchronously through the series flow.
    void _playContent(const ContentItem &content);
    [[nodiscard]] QString _getContentUrl(const ContentItem &content) const;
    void _startPlaybackWithPosition(const Episode &episode, std::chrono::seconds startPosition);

    void _startPositionMonitoring();
    void _stopPositionMonitoring();

    void _onVideoEnded();
    void _stopPlayer();
    void _disposeVideoControllers();
    void _togglePlayPause();

    // The component's reports about the URL it was given.
    void onPlayerInitialized();
    void onPlayerError(const QString &message);

private:
    [[nodiscard]] PlayerScreenFields &fields() const;
    // The component while it is shown, else none.
    [[nodiscard]] VideoPlayerWidget *player() const;
    // The start position a map entry asks for; zero for every other item.
    [[nodiscard]] static std::chrono::seconds requestedStartPosition(const ContentItem &content);
    // True when the series flow took the item over.
    bool playThroughSeriesFlow(const ContentItem &content);
    void savePositionTick();
    void resetTexts();

    PlayerScreenState &m_owner;
};

} // namespace velmora
