#pragma once

#include "models/playlist_models.h"
#include "screens/player/playback/series_hand_over.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace velmora {

class PlayerScreenState;
struct SeasonMap;

// Series are not played directly: choosing one fetches its episodes and opens the episode
// chooser; an episode then plays through the playback flow, after the resume question when a
// position was saved. At the end of an episode the next one starts by itself.
class SeriesFlow : public SeriesHandOver
{
public:
    explicit SeriesFlow(PlayerScreenState &owner) : m_owner(owner) {}

    [[nodiscard]] std::optional<SeriesItem> findSeries(const QString &id) const override { return _findSeriesById(id); }
    void playSeries(const SeriesItem &series) override { _playSeriesContent(series); }
    void resumeEpisode(const nlohmann::ordered_json &entry) override { _playSeriesFromContinueWatching(entry); }
    void playNextEpisode() override { _handleAutoPlayNextEpisode(); }

    // By id first, then by a name containing the id.
    [[nodiscard]] std::optional<SeriesItem> _findSeriesById(const QString &id) const;
    // Completes when the chooser has closed.
    QCoro::Task<void> _playSeriesContent(SeriesItem series);
    void _playEpisode(const SeriesItem &series, const Episode &episode, bool isAutoPlay = false,
                      std::chrono::seconds startPosition = std::chrono::seconds(0));
    QCoro::Task<void> _playSeriesFromContinueWatching(nlohmann::ordered_json entry);
    QCoro::Task<void> _handleAutoPlayNextEpisode();

private:
    // The chooser path of _playSeriesContent, after the episodes have been fetched.
    void showChooser(const SeriesItem &series, const SeasonMap &seasons);

    PlayerScreenState &m_owner;
    // Episodes fetched per series id, so auto-play finds the next one without asking again.
    QHash<QString, QList<Episode>> m_episodesBySeries;
};

} // namespace velmora
