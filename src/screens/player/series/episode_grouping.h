#pragma once

#include "models/playlist_models.h"

#include <QList>
#include <QString>

#include <utility>

namespace velmora {

// One series' episodes as the chooser shows them: season keys in order, each with its cleaned
// episodes ordered by episode number.
struct SeasonMap
{
    QList<std::pair<QString, QList<Episode>>> seasons;

    [[nodiscard]] bool isEmpty() const { return seasons.isEmpty(); }
    [[nodiscard]] QStringList seasonKeys() const;
    [[nodiscard]] QList<Episode> episodesOf(const QString &season) const;
};

// True for entries that are no playable episode: no title or number, a title naming a whole
// season without naming an episode (a season pack), or episode number 0.
[[nodiscard]] bool _isInvalidEpisode(const QString &lowerCaseTitle, const QString &episodeNum);

// Drops invalid and duplicate entries, groups by season and orders each season by episode number.
// Seasons are ordered by number; keys that are no whole number (e.g. "Especial") follow the numbered
// ones in the order they came.
[[nodiscard]] SeasonMap groupEpisodesBySeason(const QList<Episode> &episodes);

// The order auto-play walks: by season (unreadable counts as 1), then episode number (unreadable
// counts as 0), keeping the first entry of each season and number.
[[nodiscard]] QList<Episode> playbackOrder(QList<Episode> episodes);

} // namespace velmora
