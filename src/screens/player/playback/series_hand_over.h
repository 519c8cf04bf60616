#pragma once

#include "models/playlist_models.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace velmora {

// Where the playback flow hands over what is a series rather than a stream, and where it asks for
// the next episode when one ends. The series flow implements it; playback knows nothing else of it.
class SeriesHandOver
{
public:
    virtual ~SeriesHandOver() = default;

    [[nodiscard]] virtual std::optional<SeriesItem> findSeries(const QString &id) const = 0;
    virtual void playSeries(const SeriesItem &series) = 0;
    // A continue-watching entry of an episode: its series' episodes are fetched first.
    virtual void resumeEpisode(const nlohmann::ordered_json &entry) = 0;
    virtual void playNextEpisode() = 0;
};

} // namespace velmora
