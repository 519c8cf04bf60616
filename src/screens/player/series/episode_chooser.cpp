#include "screens/player/series/episode_chooser.h"

#include "screens/player/library/personal_lists.h"
#include "screens/player/playback/playback_flow.h"
#include "screens/player/tv/tv_focus.h"
#include "screens/player/tv/tv_keys.h"

#include <QVariantMap>

namespace velmora {

QString _formatEpisodeTitle(const Episode &episode, int index)
{
    const QString &number = episode.episodeNum;
    const QString &title = episode.title;
    if (title.isEmpty())
        return QStringLiteral("Episódio %1").arg(index + 1);
    if (number.isEmpty())
        return QStringLiteral("Ep. %1 - %2").arg(index + 1).arg(title);
    const QString lower = title.toLower();
    if (lower.contains(QStringLiteral("episódio")) || lower.contains(QStringLiteral("episode")) ||
        title.startsWith(QLatin1Char('E') + number) || title.startsWith(QStringLiteral("Ep ") + number))
        return title;
    return QStringLiteral("Ep. %1 - %2").arg(number, title);
}

QString episodeDurationText(const std::optional<QString> &duration)
{
    if (!duration || duration->isEmpty() || *duration == QLatin1String("00:00:00") ||
        *duration == QLatin1String("00:00:00hs"))
        return {};
    if (!duration->contains(QLatin1Char('h')) && !duration->contains(QLatin1Char(':')))
        return *duration + QLatin1Char('m');
    return *duration;
}

EpisodeChooser::EpisodeChooser(const PlaybackFlow &playback, const PersonalLists &lists, const TvFocus &tvFocus,
                               QObject *parent)
    : QObject(parent), m_playback(playback), m_lists(lists), m_tvFocus(tvFocus)
{
}

void EpisodeChooser::open(const SeriesItem &series, const SeasonMap &seasons)
{
    m_series = series;
    m_seasons = seasons;
    m_selectedSeason = seasons.isEmpty() ? -1 : 0;
    m_focusColumn = 0;
    m_focusIndex = 0;
    m_keyboardUsed = false;
    m_open = true;
    Q_EMIT changed();
}

QString EpisodeChooser::selectedSeason() const
{
    return m_selectedSeason < 0 ? QString() : m_seasons.seasons.at(m_selectedSeason).first;
}

QList<Episode> EpisodeChooser::selectedEpisodes() const
{
    return m_selectedSeason < 0 ? QList<Episode>() : m_seasons.seasons.at(m_selectedSeason).second;
}

bool EpisodeChooser::isPlaying(const Episode &episode) const
{
    const auto &series = m_playback.currentSeries();
    const auto &playing = m_playback.currentEpisode();
    return series && playing && series->seriesId == m_series.seriesId && playing->id == episode.id &&
           playing->season == episode.season;
}

QVariantList EpisodeChooser::episodes() const
{
    QVariantList rows;
    const QList<Episode> list = selectedEpisodes();
    for (int i = 0; i < list.size(); ++i) {
        const Episode &episode = list.at(i);
        rows.append(QVariantMap{
            {QStringLiteral("title"), _formatEpisodeTitle(episode, i)},
            {QStringLiteral("duration"), episodeDurationText(episode.duration)},
            {QStringLiteral("isPlaying"), isPlaying(episode)},
            {QStringLiteral("isWatched"),
             m_lists._isWatched(_getEpisodeUniqueId(m_series, episode))},
        });
    }
    return rows;
}

bool EpisodeChooser::showsFocus() const
{
    return m_tvFocus.isTvMode() || m_keyboardUsed;
}

void EpisodeChooser::selectSeason(int row)
{
    if (row < 0 || row >= m_seasons.seasons.size())
        return;
    m_selectedSeason = row;
    if (m_tvFocus.isTvMode()) {
        m_focusColumn = 0;
        m_focusIndex = row;
    }
    Q_EMIT changed();
}

void EpisodeChooser::playEpisode(int row)
{
    const QList<Episode> list = selectedEpisodes();
    if (row < 0 || row >= list.size())
        return;
    const SeriesItem series = m_series;
    close();
    Q_EMIT episodeChosen(series, list.at(row));
}

void EpisodeChooser::moveFocus(int step)
{
    const int count = m_focusColumn == 0 ? int(m_seasons.seasons.size()) : int(selectedEpisodes().size());
    m_focusIndex = std::clamp(m_focusIndex + step, 0, std::max(0, count - 1));
}

bool EpisodeChooser::handleKey(int qtKey)
{
    if (!m_open)
        return false;
    const LogicalKey key = logicalKeyFromQt(qtKey);
    m_keyboardUsed = true;
    if (isBackKey(key)) {
        close();
        return true;
    }
    switch (key) {
    case LogicalKey::ArrowDown: moveFocus(1); break;
    case LogicalKey::ArrowUp: moveFocus(-1); break;
    case LogicalKey::ArrowRight:
        if (m_focusColumn == 0 && !selectedEpisodes().isEmpty()) {
            m_focusColumn = 1;
            m_focusIndex = 0;
        }
        break;
    case LogicalKey::ArrowLeft:
        if (m_focusColumn == 1) {
            m_focusColumn = 0;
            m_focusIndex = std::max(0, m_selectedSeason);
        }
        break;
    default:
        if (!isSelectKey(key)) {
            Q_EMIT changed();
            return false;
        }
        if (m_focusColumn == 1) {
            playEpisode(m_focusIndex);
            return true;
        }
        if (m_focusIndex < m_seasons.seasons.size())
            m_selectedSeason = m_focusIndex;
        break;
    }
    Q_EMIT changed();
    return true;
}

void EpisodeChooser::close()
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT changed();
    Q_EMIT closed();
}

} // namespace velmora
