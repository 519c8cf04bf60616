#include "series_episodes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

int episodeId(int seriesId, int index)
{
    return 1'000'000 + seriesId * 100 + index;
}

std::string episodeTitle(const std::string &seriesName, int season, int number, const char *subtitle)
{
    char code[16];
    std::snprintf(code, sizeof code, "S%02dE%02d", season, number);
    return seriesName + " - " + code + " - " + subtitle;
}

// Builds the list from (season, number, subtitle) rows; every row is its own episode id.
struct Row
{
    std::string season;
    std::string number;
    std::string title;
};

SeriesEpisodes fromRows(int seriesId, const std::vector<Row> &rows, bool arrayForm = false)
{
    SeriesEpisodes result{arrayForm, {}};
    for (const Row &row : rows)
        result.episodes.push_back(
            {episodeId(seriesId, int(result.episodes.size())), row.season, row.number, row.title});
    return result;
}

SeriesEpisodes regular(int seriesId, const std::string &name, const std::vector<int> &episodesPerSeason,
                       bool arrayForm = false)
{
    static const char *subtitles[] = {"Começo", "O Encontro", "Reviravolta", "Decisão", "Final"};
    std::vector<Row> rows;
    for (size_t s = 0; s < episodesPerSeason.size(); ++s)
        for (int e = 1; e <= episodesPerSeason[s]; ++e)
            rows.push_back({std::to_string(s + 1), std::to_string(e),
                            episodeTitle(name, int(s + 1), e, subtitles[(e - 1) % 5])});
    return fromRows(seriesId, rows, arrayForm);
}

Json numberValue(const std::string &text)
{
    const bool plain = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
                       (text == "0" || text[0] != '0');
    return plain ? Json(std::stoi(text)) : Json(text);
}

Json episodeJson(const Episode &episode)
{
    return Json{{"id", std::to_string(episode.id)},
                {"episode_num", numberValue(episode.number)},
                {"title", episode.title},
                {"container_extension", "mp4"},
                {"info",
                 {{"duration_secs", 6},
                  {"duration", "00:00:06"},
                  {"plot", "Episódio curto de demonstração, com ação e emoção."}}},
                {"custom_sid", ""},
                {"added", "1700000000"},
                {"season", numberValue(episode.season)},
                {"direct_source", ""}};
}

} // namespace

SeriesEpisodes episodesOf(int seriesId, const std::string &name)
{
    switch (seriesId) {
    case kAutoPlaySeriesId:
        return regular(seriesId, name, {3, 2});
    case kUnorderedSeasonsId: {
        auto series = regular(seriesId, name, {2, 2});
        for (int e = 1; e <= 2; ++e)
            series.episodes.insert(series.episodes.begin() + e - 1,
                                   {episodeId(seriesId, 50 + e), "10", std::to_string(e),
                                    episodeTitle(name, 10, e, "Dez Anos Depois")});
        std::stable_partition(series.episodes.begin(), series.episodes.end(),
                              [](const Episode &ep) { return ep.season != "1"; });
        return series; // keys in answer order: "10", "2", "1"
    }
    case kArrayFormSeriesId:
        return regular(seriesId, name, {2, 2}, true);
    case kDuplicatesSeriesId: {
        auto series = regular(seriesId, name, {4, 1});
        series.episodes.insert(series.episodes.begin() + 2, series.episodes[1]); // same id twice
        Episode secondFour = series.episodes[4]; // episode 4 again under another id, same title
        secondFour.id = episodeId(seriesId, 60);
        series.episodes.insert(series.episodes.begin() + 5, secondFour);
        return series;
    }
    case kPlaceholdersSeriesId:
        return fromRows(seriesId, {{"1", "1", episodeTitle(name, 1, 1, "Abertura")},
                                   {"1", "00", "Bastidores"},
                                   {"1", "2", "Season 2 Episode 3"},
                                   {"1", "3", ""},
                                   {"1", "4", episodeTitle(name, 1, 4, "Encerramento")},
                                   {"1", "5", "Temporada 1 Completa"},
                                   {"2", "1", episodeTitle(name, 2, 1, "Nova Fase")}});
    default:
        return regular(seriesId, name, {3, 3});
    }
}

std::string seriesInfoBody(const SeriesEpisodes &series, const std::string &name, const std::string &coverUrl)
{
    Json episodes = series.arrayForm ? Json::array() : Json::object();
    Json seasons = Json::array();
    for (const Episode &episode : series.episodes) {
        if (series.arrayForm) {
            episodes.push_back(episodeJson(episode));
            continue;
        }
        if (!episodes.contains(episode.season)) {
            episodes[episode.season] = Json::array();
            seasons.push_back({{"season_number", numberValue(episode.season)},
                               {"name", "Temporada " + episode.season},
                               {"cover", coverUrl}});
        }
        episodes[episode.season].push_back(episodeJson(episode));
    }
    const Json answer{{"seasons", seasons},
                      {"info",
                       {{"name", name},
                        {"cover", coverUrl},
                        {"plot", "Uma série de demonstração."},
                        {"genre", "Drama"},
                        {"rating", "8"}}},
                      {"episodes", episodes}};
    return answer.dump();
}

} // namespace demo
