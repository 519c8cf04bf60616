#pragma once

#include "models/playlist_models.h"
#include "screens/player/playback/continue_question.h"
#include "screens/player/playback/series_hand_over.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

struct CatalogueLists;
class EpisodeChooser;
class IPlaylistService;
class PersonalLists;
class PlaybackFlow;
struct SeasonMap;

// The parts the series flow works with; the screen makes them first and keeps them longer.
struct SeriesNeighbours
{
    PlaybackFlow &playback;
    PersonalLists &personalLists;
    EpisodeChooser &chooser;
    // The delivered series lists, where a series is looked up by id.
    const CatalogueLists &catalogue;
};

// Series are not played directly: choosing one fetches its episodes and opens the episode
// chooser; an episode then plays through the playback flow, after the resume question when a
// position was saved. At the end of an episode the next one starts by itself. What the screen shows
// around it (the list's loading state, messages, the resume question) follows its signals.
class SeriesFlow : public QObject, public SeriesHandOver
{
    Q_OBJECT

public:
    explicit SeriesFlow(SeriesNeighbours neighbours, QObject *parent = nullptr);

    void useService(std::shared_ptr<IPlaylistService> service) { m_service = std::move(service); }
    // The screen went away: answers that arrive later are dropped.
    void close() { m_closed = true; }
    [[nodiscard]] bool isMounted() const { return !m_closed; }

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

    // The episode `step` places after (or, negative, before) the one that plays, in the order
    // auto-play walks; none while no episode plays or its series' episodes have not been fetched.
    [[nodiscard]] std::optional<Episode> episodeBeside(int step) const;
    // Plays that episode from its start, as auto-play does; false when there is none.
    bool playEpisodeBeside(int step);

Q_SIGNALS:
    // The list shows that it is busy while episodes are fetched and the chooser is open.
    void loadingChanged(bool loading);
    void noticeShown(const QString &message);
    void errorShown(const QString &message);
    void continueQuestionAsked(const velmora::ContinueQuestion &question);

private:
    // The chooser path of _playSeriesContent, after the episodes have been fetched.
    void showChooser(const SeriesItem &series, const SeasonMap &seasons);
    void askToContinue(const QString &label, std::chrono::seconds position, std::function<void()> onContinue,
                       std::function<void()> onRestart);

    SeriesNeighbours m_neighbours;
    std::shared_ptr<IPlaylistService> m_service;
    bool m_closed{false};
    // Episodes fetched per series id, so auto-play finds the next one without asking again.
    QHash<QString, QList<Episode>> m_episodesBySeries;
};

} // namespace velmora
