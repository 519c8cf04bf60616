#pragma once

#include "screens/player/series/episode_grouping.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class PersonalLists;
class PlaybackFlow;
class TvFocus;

// "Ep. {n} - {t}" unless the title already names the episode; fallbacks by position when the
// title or number is missing.
[[nodiscard]] QString _formatEpisodeTitle(const Episode &episode, int index);
// The duration as the chooser shows it, or "" when there is none worth showing; a bare number
// of minutes gets its "m".
[[nodiscard]] QString episodeDurationText(const std::optional<QString> &duration);

// The episode chooser while it is open: one series' seasons and episodes, the selected season and
// the keyboard focus (season column or episode column). It reads what plays, the watched marks and
// TV mode; choosing an episode closes it and announces the choice.
class EpisodeChooser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(QString seriesName READ seriesName NOTIFY changed)
    Q_PROPERTY(QStringList seasons READ seasons NOTIFY changed)
    Q_PROPERTY(int selectedSeasonIndex READ selectedSeasonIndex NOTIFY changed)
    Q_PROPERTY(QString selectedSeason READ selectedSeason NOTIFY changed)
    Q_PROPERTY(QVariantList episodes READ episodes NOTIFY changed)
    Q_PROPERTY(int focusColumn READ focusColumn NOTIFY changed)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY changed)
    Q_PROPERTY(bool showsFocus READ showsFocus NOTIFY changed)

public:
    EpisodeChooser(const PlaybackFlow &playback, const PersonalLists &lists, const TvFocus &tvFocus,
                   QObject *parent = nullptr);

    void open(const SeriesItem &series, const SeasonMap &seasons);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString seriesName() const { return m_series.name; }
    [[nodiscard]] QStringList seasons() const { return m_seasons.seasonKeys(); }
    [[nodiscard]] int selectedSeasonIndex() const { return m_selectedSeason; }
    [[nodiscard]] QString selectedSeason() const;
    // One map per episode row: title, duration, isPlaying, isWatched.
    [[nodiscard]] QVariantList episodes() const;
    [[nodiscard]] int focusColumn() const { return m_focusColumn; }
    [[nodiscard]] int focusIndex() const { return m_focusIndex; }
    // Focus marks show in TV mode and once the keyboard has been used.
    [[nodiscard]] bool showsFocus() const;

    Q_INVOKABLE void selectSeason(int row);
    Q_INVOKABLE void playEpisode(int row);
    // True when the key was one of the chooser's; every key is consumed by the dialog anyway.
    Q_INVOKABLE bool handleKey(int qtKey);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    void closed();
    void episodeChosen(const velmora::SeriesItem &series, const velmora::Episode &episode);

private:
    [[nodiscard]] QList<Episode> selectedEpisodes() const;
    [[nodiscard]] bool isPlaying(const Episode &episode) const;
    void moveFocus(int step);

    const PlaybackFlow &m_playback;
    const PersonalLists &m_lists;
    const TvFocus &m_tvFocus;
    SeriesItem m_series;
    SeasonMap m_seasons;
    int m_selectedSeason{-1};
    int m_focusColumn{0};
    int m_focusIndex{0};
    bool m_keyboardUsed{false};
    bool m_open{false};
};

} // namespace velmora
