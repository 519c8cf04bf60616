/*
 * Builds M3U playlists and JSON catalogue answers in memory for the benchmarks to parse. Each
 * entry is computed from its index alone, through remainders and divisions that pick from small
 * constant tables, so the same count gives the same bytes on every run. Helpers build titles and
 * whole entries, and the public functions append them to one string reserved up front. Only
 * constant tables are shared, so call order does not matter.
 */
#include "catalogue_data.h"

#include <array>

namespace {

// These words and the group titles go into M3U attributes and JSON strings unescaped, so keep
// double quotes and backslashes out of them.
constexpr std::array words{"Globo", "Esporte", "Notícias", "Cinema", "Ação", "Aventura", "Comédia", "Drama",
                           "Família", "Infantil", "Música", "Documentário", "Viagem", "Culinária", "História"};
constexpr std::array groups{"Canais Abertos", "Esportes HD", "Filmes Ação", "Filmes Comédia", "Séries Drama",
                            "Novelas Series", "Infantil", "Documentários", "Notícias 24h", "Música"};

// The number at the end makes each title unique, since the word pairs repeat. The second word
// moves on once in seven indexes: index 100 takes words 10 and 14 and gives "Música História 100".
std::string title(int i)
{
    return std::string(words[size_t(i) % words.size()]) + ' ' + words[size_t(i / 7) % words.size()] + ' '
        + std::to_string(i);
}

// generateM3U picks the URL path by the same remainder, so keep the two in step. Seasons stay
// within 1 to 9 and episodes within 10 to 89, so the fixed "S0" needs no further padding: index 5
// ends in "S06E15".
std::string entryName(int i)
{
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
    // Saves regrowing and copying the text as it is built. The count must not be negative: it
    // would turn into a huge size_t and reserve would throw.
    text.reserve(size_t(entries) * 240);
    for (int i = 0; i < entries; ++i) {
        const std::string name = entryName(i);
        // 7919 shares no factor with 100000, so logo numbers do not repeat within 100,000 entries:
        // index 13 gives 102947, cut to 2947. The int product holds up to index 271,181.
        text += "#EXTINF:-1 tvg-id=\"ch" + std::to_string(i) + ".br\" tvg-name=\"" + name
            + "\" tvg-logo=\"http://logos.example.com/img/" + std::to_string(i * 7919 % 100000) + ".png\" group-title=\""
            + groups[size_t(i) % groups.size()] + "\"," + name + "\n";
        text += "http://provider.example.com:8080/" + std::string(i % 3 == 0 ? "live" : i % 3 == 1 ? "movie" : "series")
            + "/usuario/senha123/" + std::to_string(100000 + i) + (i % 3 == 0 ? ".ts" : ".mp4") + "\n";
    }
    return text;
}

namespace {

// Group titles as providers write them: a country or kind, a bar, a genre or network.
constexpr std::array liveGroups{"BR | Abertos", "BR | Esportes ⚽", "BR | Notícias", "BR | Filmes e Séries 24h", "BR | Infantil",
                                "PT | Canais", "BR | Documentários", "BR | Música 🎵", "BR | Religiosos", "BR | Adultos ❌"};
constexpr std::array movieGroups{"Filmes | Lançamentos 2024", "Filmes | Ação", "Filmes | Comédia", "Filmes | Drama, Romance",
                                 "Filmes | Terror", "Filmes | Nacionais 🇧🇷", "Filmes | Legendados", "Filmes | 4K UHD"};
constexpr std::array seriesGroups{"Séries | Netflix", "Séries | HBO Max", "Séries | Amazon Prime", "Séries | Novelas",
                                  "Séries | Anime", "Séries | Doramas"};
constexpr std::array tags{"FHD", "HD", "SD", "4K", "H265", "ᴴᴰ", "⁶⁰ᶠᵖˢ", "[Alt]"};
constexpr size_t groupRun = 250;  // entries of one group follow each other, as providers list them

// Hex digits of a number, as the ids in poster addresses look.
std::string hexOf(unsigned value)
{
    std::string hex;
    // Takes the lowest four bits first, so the eight digits come out in reverse order: 26 gives
    // "a1000000".
    for (int digit = 0; digit < 8; ++digit, value >>= 4)
        hex += "0123456789abcdef"[value & 0xF];
    return hex;
}

std::string realStyleEntry(int i)
{
    // Runs cycle in fives: two of channels, two of movies, one of series. Index 1000 is in run 4,
    // a series.
    const size_t run = size_t(i) / groupRun;
    const std::string number = std::to_string(10000 + i * 7);
    const std::string base = "http://tv.provider.example:8080/";
    std::string name, group, id, logo, url, extra;
    switch (run % 5) {
    case 0:
    case 1:
        name = "BR: " + title(i) + ' ' + tags[size_t(i) % tags.size()];
        group = liveGroups[run % liveGroups.size()];
        // Only channels get a guide id, and ids come back after 900 indexes, so channels can share
        // one: indexes 350 and 1250 both get "canal350.br".
        id = "canal" + std::to_string(i % 900) + ".br";
        logo = "http://lg.example/ch/" + hexOf(unsigned(i) * 2654435761u) + ".png";
        url = base + "joao/Xk9pQ2/" + number + (i % 4 == 0 ? ".m3u8" : ".ts");
        if (i % 7 == 0)
            extra = "#EXTVLCOPT:http-user-agent=Mozilla/5.0 (SMART-TV; Tizen 6.0)\n";
        break;
    case 2:
    case 3:
        name = title(i) + " (" + std::to_string(1970 + i % 55) + ")" + (i % 5 == 0 ? " [Dublado] 🎬" : "");
        group = movieGroups[run % movieGroups.size()];
        logo = "https://img.example/w600/" + hexOf(unsigned(i) * 40503u) + ".jpg";
        url = base + "movie/joao/Xk9pQ2/" + number + (i % 3 == 0 ? ".mkv" : ".mp4");
        break;
    default:
        // A show keeps its name and poster for 40 indexes, and its season changes after 20: index
        // 1000 gives "Música & Esporte S03 E10", and 1020 starts S04.
        name = std::string(words[size_t(i / 40) % words.size()]) + " & " + words[size_t(i / 600) % words.size()] + " S0"
            + std::to_string(1 + i / 20 % 6) + " E" + std::to_string(10 + i % 20);
        group = seriesGroups[run % seriesGroups.size()];
        logo = "https://img.example/w600/" + hexOf(unsigned(i / 40) * 40503u) + ".jpg";
        url = base + "series/joao/Xk9pQ2/" + number + ".mkv";
        if (i % 40 == 0)
            extra = "#EXTGRP:" + group + "\n";
    }
    // The extra line keeps its own plain LF, so an entry can mix line ends: index 0 has CRLF after
    // #EXTINF and the URL but LF after #EXTVLCOPT.
    const std::string end = i % 3 == 0 ? "\r\n" : "\n";
    return "#EXTINF:-1 tvg-id=\"" + id + "\" tvg-name=\"" + name + "\" tvg-logo=\"" + logo + "\" group-title=\"" + group
        + "\"," + name + end + extra + url + end;
}

} // namespace

std::string generateRealStyleM3U(int entries)
{
    std::string text = "#EXTM3U url-tvg=\"http://epg.provider.example/xmltv.php?username=joao&password=Xk9pQ2\" "
                       "x-tvg-url=\"http://epg.provider.example/guide.xml.gz\"\r\n";
    text.reserve(size_t(entries) * 230);
    for (int i = 0; i < entries; ++i)
        text += realStyleEntry(i);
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
        // Padded to two digits in the duration below: index 5 gives "01:05:00".
        const int minutes = i % 60;
        if (i > 0)
            text += ',';
        // One rating is a quoted string and the other a bare number, and slashes in addresses are
        // written with JSON's optional backslash escape.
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
        const std::string category = std::to_string(i % 40 + 1);
        const std::string name = title(i);
        if (i > 0)
            text += ',';
        // The category goes out as a string and again as a number inside an array, both from one
        // value so they agree.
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
    text += "]";
    return text;
}
