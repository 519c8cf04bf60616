#pragma once

#include "options.h"
#include "series_episodes.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace demo {

enum class Kind
{
    Live,
    Movie,
    Series
};

// Every third live channel keeps a catch-up archive of this many days.
inline constexpr int kArchiveDays = 3;
[[nodiscard]] inline bool channelHasArchive(int channelId)
{
    return channelId % 3 == 0;
}

inline constexpr int kFirstMovieId = 100001;
// Listed like any movie, but its media answers 404: for playback error tests.
inline constexpr int kMissingMediaMovieId = 100002;

// The Xtream catalogue. Every list answer is serialised once at start, per category, so even a
// 100 000-movie catalogue answers at once.
class Catalogue
{
public:
    Catalogue(const Options &options, const std::string &baseUrl);

    [[nodiscard]] const std::string &categoriesBody(Kind kind) const;
    // All items of a kind for an empty category id; "[]" for an unknown category.
    [[nodiscard]] const std::string &itemsBody(Kind kind, const std::string &categoryId) const;
    // The get_series_info answer, or nothing for an unknown series.
    [[nodiscard]] const std::string *seriesInfoBody(const std::string &seriesId) const;

    [[nodiscard]] int channelCount() const { return m_channelCount; }
    [[nodiscard]] bool hasLiveStream(int id) const { return id >= 1 && id <= m_channelCount; }
    [[nodiscard]] bool hasArchive(int id) const { return hasLiveStream(id) && channelHasArchive(id); }
    [[nodiscard]] bool hasMovieMedia(int id) const;
    [[nodiscard]] bool hasEpisode(int id) const { return m_episodeIds.contains(id); }

    // Names and episodes, for the M3U playlist that mirrors this catalogue.
    [[nodiscard]] const std::map<int, std::pair<std::string, SeriesEpisodes>> &series() const
    {
        return m_series;
    }

private:
    struct Listing
    {
        std::string categories;
        std::string all;
        std::unordered_map<std::string, std::string> byCategory;
    };
    void addChannels(const Options &options, const std::string &baseUrl);
    void addMovies(const Options &options, const std::string &baseUrl);
    void addSeries(const Options &options, const std::string &baseUrl);
    static void finish(Listing &listing);

    std::array<Listing, 3> m_listings;
    std::map<int, std::pair<std::string, SeriesEpisodes>> m_series;
    std::unordered_map<std::string, std::string> m_seriesInfo;
    std::unordered_set<int> m_episodeIds;
    int m_channelCount = 0;
    int m_movieCount = 0;
};

// Names shared with the M3U playlist and the guide.
std::string channelName(const Options &options, int index);
std::string movieName(const Options &options, int index);
int movieYear(int index);
std::string coverUrl(const std::string &baseUrl, const char *kind, int id);
std::string channelLogoUrl(const std::string &baseUrl, int id);
// The id a live channel's guide carries ("canal3.br").
std::string epgChannelId(int id);

} // namespace demo
