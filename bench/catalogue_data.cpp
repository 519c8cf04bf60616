/*
 * Writes playlist and JSON answers into one growing string, with each varying value computed from
 * the entry's index by division and remainder. The same count therefore gives the same bytes on
 * each run, and timings stay comparable. The three generators draw their names from title and
 * share the word and group tables. For the playlist, the remainder of the index by 3 picks the
 * kind of entry, both in its name and in its address.
 */
#include "catalogue_data.h"

#include <array>

namespace {

// These words and the group names go unescaped into JSON strings and quoted M3U attributes, so
// none may contain a double quote or a backslash.
constexpr std::array words{"Globo", "Esporte", "Notícias", "Cinema", "Ação", "Aventura", "Comédia", "Drama",
                           "Família", "Infantil", "Música", "Documentário", "Viagem", "Culinária", "História"};
constexpr std::array groups{"Canais Abertos", "Esportes HD", "Filmes Ação", "Filmes Comédia", "Séries Drama",
                            "Novelas Series", "Infantil", "Documentários", "Notícias 24h", "Música"};

std::string title(int i)
{
    // The index at the end makes each title unique although the words repeat: 100 gives words 10
    // and 14 (100 / 7), hence "Música História 100".
    return std::string(words[size_t(i) % words.size()]) + ' ' + words[size_t(i / 7) % words.size()] + ' '
        + std::to_string(i);
}

std::string entryName(int i)
{
    // Entry 100 has remainder 1 and the year 1980 + 10: "Filme Música História 100 (1990) 1080p".
    // Entry 101 is an episode, S03E31. The season stays within 1 to 9 and the episode within 10 to
    // 89, so both keep two digits without padding.
    switch (i % 3) {
    case 0:
        return "Canal " + title(i) + " FHD";
    case 1:
        return "Filme " + title(i) + " (" + std::to_string(1980 + i % 45) + ") 1080p";
    default:
        return "Série " + title(i) + " S0" + std::to_string(1 + i % 9) + "E" + std::to_string(10 + i % 80);
    }
}

} // namespace

std::string generateM3U(int entries)
{
    std::string text = "#EXTM3U url-tvg=\"http://epg.example.com/guide.xml\"\n";
    // Reserves somewhat more than an entry usually takes, so that appending seldom has to move a
    // text of many megabytes.
    text.reserve(size_t(entries) * 240);
    for (int i = 0; i < entries; ++i) {
        const std::string name = entryName(i);
        // The product is computed as int, and a 32-bit int holds it up to entry 271,181.
        text += "#EXTINF:-1 tvg-id=\"ch" + std::to_string(i) + ".br\" tvg-name=\"" + name
            + "\" tvg-logo=\"http://logos.example.com/img/" + std::to_string(i * 7919 % 100000) + ".png\" group-title=\""
            + groups[size_t(i) % groups.size()] + "\"," + name + "\n";
        // The order live, movie, series must match the cases in entryName, or a name would
        // contradict its address. Entry 100 ends in /movie/usuario/senha123/100100.mp4.
        text += "http://provider.example.com:8080/" + std::string(i % 3 == 0 ? "live" : i % 3 == 1 ? "movie" : "series")
            + "/usuario/senha123/" + std::to_string(100000 + i) + (i % 3 == 0 ? ".ts" : ".mp4") + "\n";
    }
    return text;
}

std::string generateVodStreams(int items)
{
    std::string text = "[";
    text.reserve(size_t(items) * 420);
    for (int i = 0; i < items; ++i) {
        const std::string id = std::to_string(200000 + i);
        const std::string year = std::to_string(1970 + i % 55);
        const std::string name = title(i);
        // Padded to two digits where it is written: item 65 gives 5 and the duration "01:05:00".
        const int minutes = i % 60;
        if (i > 0)
            text += ',';
        // Slashes are written as \/, a valid JSON escape that a decoder has to undo. Some numbers
        // are quoted and others bare, so both forms get exercised.
        text += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"Filme " + name + " (" + year
            + ")\",\"stream_type\":\"movie\",\"stream_id\":" + id
            + ",\"stream_icon\":\"http:\\/\\/images.example.com\\/posters\\/" + id + ".jpg\",\"rating\":\""
            + std::to_string(i % 10) + "." + std::to_string(i % 7) + "\",\"rating_5based\":" + std::to_string(i % 5)
            + "." + std::to_string(i % 10) + ",\"added\":\"" + std::to_string(1600000000 + i * 37)
            + "\",\"is_adult\":\"0\",\"category_id\":\"" + std::to_string(i % 40 + 1) + "\",\"category_name\":\""
            + groups[size_t(i) % groups.size()]
            + "\",\"container_extension\":\"mp4\",\"custom_sid\":\"\",\"direct_source\":\"\",\"plot\":\"Uma história de "
            + name + " com muita " + words[size_t(i) % words.size()] + " e reviravoltas.\",\"year\":\"" + year
            + "\",\"duration\":\"01:" + (minutes < 10 ? "0" : "") + std::to_string(minutes)
            + ":00\",\"tmdb_id\":\"" + std::to_string(500000 + i) + "\",\"trailer\":\"\"}";
    }
    text += "]";
    return text;
}

std::string generateSeries(int items)
{
    std::string text = "[";
    text.reserve(size_t(items) * 520);
    for (int i = 0; i < items; ++i) {
        const std::string id = std::to_string(300000 + i);
        // Used twice below, as a string in category_id and as a bare number in the category_ids
        // array, so the two agree.
        const std::string category = std::to_string(i % 40 + 1);
        const std::string name = title(i);
        if (i > 0)
            text += ',';
        text += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"Série " + name + "\",\"series_id\":" + id
            + ",\"cover\":\"http:\\/\\/images.example.com\\/series\\/" + id + ".jpg\",\"plot\":\"A saga de " + name
            + " e sua " + words[size_t(i) % words.size()] + ".\",\"cast\":\"\",\"director\":\"\",\"genre\":\""
            + groups[size_t(i) % groups.size()] + "\",\"releaseDate\":\"" + std::to_string(1990 + i % 35)
            + "-03-01\",\"last_modified\":\"" + std::to_string(1600000000 + i * 37) + "\",\"rating\":\""
            + std::to_string(i % 10) + "\",\"rating_5based\":" + std::to_string(i % 5) + ".5"
            + ",\"backdrop_path\":[\"http:\\/\\/images.example.com\\/backdrops\\/" + id
            + ".jpg\"],\"youtube_trailer\":\"\",\"episode_run_time\":\"45\",\"category_id\":\"" + category
            + "\",\"category_ids\":[" + category + "]}";
    }
    // With no items the text is "[]", still a valid array.
    text += "]";
    return text;
}
