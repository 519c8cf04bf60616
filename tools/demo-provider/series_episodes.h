#pragma once

#include <string>
#include <vector>

namespace demo {

// Series ids with a special episode list, so clients can test their edge cases against a server.
enum SpecialSeries : int
{
    kAutoPlaySeriesId = 1,     // seasons 1 and 2 of short episodes, for auto-play to the end
    kUnorderedSeasonsId = 2,   // season keys in the order "10", "2", "1"
    kArrayFormSeriesId = 3,    // "episodes" is an array; each episode carries its own "season"
    kDuplicatesSeriesId = 4,   // one episode listed twice with the same id; episode 4 twice
    kPlaceholdersSeriesId = 5, // a "Season 2 Episode 3" title, an episode number "00", an empty title,
                               // a whole season's pack
};

struct Episode
{
    int id = 0;
    std::string season; // the season key, as the provider writes it
    std::string number; // episode number; "00" stays a text
    std::string title;
};

struct SeriesEpisodes
{
    bool arrayForm = false;
    std::vector<Episode> episodes; // in answer order
};

// The deterministic episode list of one series (ids from 1).
SeriesEpisodes episodesOf(int seriesId, const std::string &seriesName);

// The get_series_info answer for one series.
std::string seriesInfoBody(const SeriesEpisodes &series, const std::string &seriesName,
                           const std::string &coverUrl);

} // namespace demo
