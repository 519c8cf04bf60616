#include "screens/player/series/episode_grouping.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace velmora {

namespace {

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool isDuplicateIn(const QList<Episode> &season, const Episode &episode)
{
    return std::any_of(season.cbegin(), season.cend(), [&episode](const Episode &listed) {
        return listed.id == episode.id || listed.streamId == episode.streamId ||
               (listed.episodeNum == episode.episodeNum && listed.title == episode.title);
    });
}

void orderByEpisodeNumber(QList<Episode> &episodes)
{
    std::stable_sort(episodes.begin(), episodes.end(), [](const Episode &a, const Episode &b) {
        return wholeNumber(a.episodeNum).value_or(0) < wholeNumber(b.episodeNum).value_or(0);
    });
}

// An episode marker in a lower-case title: "sNNeNN" (white space allowed between), "eNN" at the
// start of a word, or "episódio", "episode", "ep", "ep." or "capítulo" followed by a number (white
// space allowed before it). Accents count as written: "episodio" without its accent is no marker.
bool hasEpisodeMarker(const QString &lowerCaseTitle)
{
    static const QRegularExpression marker(
        QStringLiteral(R"(s\d+\s*e\d+|\be\d+|(?:episódio|episode|\bep\.?|capítulo)\s*\d+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return marker.match(lowerCaseTitle).hasMatch();
}

} // namespace

QStringList SeasonMap::seasonKeys() const
{
    QStringList keys;
    for (const auto &[key, episodes] : seasons)
        keys.append(key);
    return keys;
}

QList<Episode> SeasonMap::episodesOf(const QString &season) const
{
    for (const auto &[key, episodes] : seasons) {
        if (key == season)
            return episodes;
    }
    return {};
}

// A title that names a whole season ("temporada", "season", "temp.", "complete season", ...) is a
// season pack only when it holds no episode marker: "temporada 1 episódio 3" is an episode.
bool _isInvalidEpisode(const QString &lowerCaseTitle, const QString &episodeNum)
{
    static const std::array<QString, 8> seasonWords{
        QStringLiteral("temporada"), QStringLiteral("season"),          QStringLiteral("temp."),
        QStringLiteral("temp "),     QStringLiteral("season "),         QStringLiteral("complete season"),
        QStringLiteral("full season"), QStringLiteral("all episodes"),
    };
    if (lowerCaseTitle.isEmpty() || episodeNum.isEmpty())
        return true;
    const bool namesSeason = std::any_of(seasonWords.cbegin(), seasonWords.cend(),
                                         [&lowerCaseTitle](const QString &word) { return lowerCaseTitle.contains(word); });
    if (namesSeason && !hasEpisodeMarker(lowerCaseTitle))
        return true;
    return episodeNum == QLatin1String("0") || episodeNum == QLatin1String("00");
}

SeasonMap groupEpisodesBySeason(const QList<Episode> &episodes)
{
    SeasonMap map;
    for (const Episode &episode : episodes) {
        if (_isInvalidEpisode(episode.title.toLower(), episode.episodeNum))
            continue;
        auto season = std::find_if(map.seasons.begin(), map.seasons.end(),
                                   [&episode](const auto &entry) { return entry.first == episode.season; });
        if (season == map.seasons.end()) {
            map.seasons.append({episode.season, {}});
            season = std::prev(map.seasons.end());
        }
        if (!isDuplicateIn(season->second, episode))
            season->second.append(episode);
    }
    for (auto &[key, list] : map.seasons)
        orderByEpisodeNumber(list);
    std::stable_sort(map.seasons.begin(), map.seasons.end(), [](const auto &a, const auto &b) {
        const auto left = wholeNumber(a.first);
        const auto right = wholeNumber(b.first);
        if (left && right)
            return *left < *right;
        return left.has_value() && !right.has_value();
    });
    return map;
}

QList<Episode> playbackOrder(QList<Episode> episodes)
{
    std::stable_sort(episodes.begin(), episodes.end(), [](const Episode &a, const Episode &b) {
        const qint64 seasonA = wholeNumber(a.season).value_or(1);
        const qint64 seasonB = wholeNumber(b.season).value_or(1);
        if (seasonA != seasonB)
            return seasonA < seasonB;
        return wholeNumber(a.episodeNum).value_or(0) < wholeNumber(b.episodeNum).value_or(0);
    });
    QList<Episode> kept;
    QSet<QString> seen;
    for (const Episode &episode : std::as_const(episodes)) {
        const QString key = episode.season + QLatin1Char('_') + episode.episodeNum;
        if (!seen.contains(key)) {
            seen.insert(key);
            kept.append(episode);
        }
    }
    return kept;
}

} // namespace velmora
