/*
 * Gathers the episodes of one series out of a flat playlist. m3uSeriesEpisodes scans the entries
 * once, keeps those whose name derives the wanted series id, and has m3uEpisodeMark read season
 * and episode from the name. Entries without an episode number wait until the scan ends, since
 * theirs follow the highest one found in their season.
 */
#include "services/m3u_series_episodes.h"

#include "models/json_text.h"
#include "services/m3u_entry_rules.h"

#include <QHash>
#include <QRegularExpression>

namespace velmora {

namespace {

constexpr auto nameOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// A failed match or a group without a readable number gives nullopt, so callers can pass a match
// on unchecked.
std::optional<int> numberAt(const QRegularExpressionMatch &match, int group)
{
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(group).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Has to stay the same test as in seriesOf (m3u_service.cpp), or a listed series could miss
// entries here.
bool isSeriesEntry(const ChannelList &channels, const Channel::Record &entry)
{
    return channels.view(entry.streamType) == "series" || m3uIdLooksLikeSeries(channels.view(entry.id));
}

} // namespace

M3UEpisodeMark m3uEpisodeMark(const QString &name)
{
    static const QRegularExpression joined(QStringLiteral(R"(s(\d{1,3})\s*[._-]?\s*ep?\s*(\d{1,4}))"),
                                           nameOptions);
    static const QRegularExpression crossed(QStringLiteral(R"(\b(\d{1,2})x(\d{1,3})\b)"), nameOptions);
    static const QRegularExpression seasonWord(
        QStringLiteral(R"(\b(?:temporada|season|temp\.?)\s*(\d{1,3}))"), nameOptions);
    static const QRegularExpression episodeWord(
        QStringLiteral(R"(\b(?:episódio|episodio|episode|ep\.?|capítulo|capitulo|cap\.?)\s*(\d{1,4}))"),
        nameOptions);
    // The paired forms win over the separate words: "S02E05" gives 2 and 5 at once, while "Season
    // 2 Ep 7" fits neither pair and is read word by word below.
    for (const QRegularExpression *pair : {&joined, &crossed}) {
        const QRegularExpressionMatch match = pair->match(name);
        if (match.hasMatch())
            return {numberAt(match, 1), numberAt(match, 2)};
    }
    return {numberAt(seasonWord.match(name), 1), numberAt(episodeWord.match(name), 1)};
}

QList<Episode> m3uSeriesEpisodes(const ChannelList &channels, const QString &seriesId)
{
    QList<Episode> episodes;
    QList<qsizetype> unnumbered;
    QHash<int, int> highestBySeason;
    for (qsizetype index = 0; index < channels.size(); ++index) {
        const Channel::Record &entry = channels.record(index);
        if (!isSeriesEntry(channels, entry))
            continue;
        const QString name = utf8Text(channels.view(entry.name));
        if (m3uDerivedId(m3uSeriesName(name)) != seriesId)
            continue;
        const M3UEpisodeMark mark = m3uEpisodeMark(name);
        const int season = mark.season.value_or(1);
        Episode episode;
        episode.id = utf8Text(channels.view(entry.id));
        episode.streamId = episode.id;
        episode.title = name;
        episode.season = QString::number(season);
        if (mark.episode) {
            episode.episodeNum = QString::number(*mark.episode);
            highestBySeason[season] = std::max(highestBySeason.value(season), *mark.episode);
        } else {
            unnumbered.append(episodes.size());
        }
        episodes.append(episode);
    }
    // With episodes 1 and 4 in a season, its first unnumbered entry becomes 5 and the next 6. A
    // season without any number has no key yet: operator[] creates it at 0, so counting starts at
    // 1.
    for (const qsizetype at : std::as_const(unnumbered)) {
        Episode &episode = episodes[at];
        int &highest = highestBySeason[episode.season.toInt()];
        episode.episodeNum = QString::number(++highest);
    }
    return episodes;
}

} // namespace velmora
