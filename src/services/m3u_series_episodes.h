#pragma once

#include "models/channel.h"
#include "models/episode.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// A playlist has no episode lists: the episodes of an M3U series are its own entries, numbered by
// what their names say.

// The season and episode an entry name gives, each when it gives one.
struct M3UEpisodeMark
{
    std::optional<int> season;
    std::optional<int> episode;

    friend bool operator==(const M3UEpisodeMark &, const M3UEpisodeMark &) = default;
};

// Read from "S01E02" (also "s1 e2", "S01.E02", "S01EP02"), "1x02", or a season word ("Temporada",
// "Season", "Temp.") and an episode word ("Episódio", "Episodio", "Episode", "Ep", "Ep.",
// "Capítulo", "Capitulo", "Cap.") each followed by its number, in any case.
[[nodiscard]] M3UEpisodeMark m3uEpisodeMark(const QString &name);

// The entries of the series with that id (the id its SeriesItem carries), in playlist order, as
// episodes: id and stream id are the entry's id, the title its name. A name without a season is in
// season 1; those without an episode number are numbered after the numbered ones of their season,
// in playlist order.
[[nodiscard]] QList<Episode> m3uSeriesEpisodes(const ChannelList &channels, const QString &seriesId);

} // namespace velmora
