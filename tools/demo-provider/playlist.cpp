#include "playlist.h"

#include "catalogue_data.h"

#include <cstdio>
#include <cstdlib>

namespace demo {

namespace {

class PlaylistWriter
{
public:
    explicit PlaylistWriter(const std::string &baseUrl) : m_baseUrl(baseUrl)
    {
        m_text = "#EXTM3U url-tvg=\"" + baseUrl + "/guide.xml.gz\"\r\n";
    }

    void entry(const std::string &attributes, const std::string &name, const char *kind, int id,
               const char *extension)
    {
        m_text += "#EXTINF:-1 " + attributes + "," + name + "\r\n";
        url(kind, id, extension);
    }
    void entryWithoutName(const std::string &attributes, int id)
    {
        m_text += "#EXTINF:-1 " + attributes + "\r\n";
        url("live", id, "ts");
    }
    void raw(const std::string &line) { m_text += line + "\r\n"; }
    [[nodiscard]] std::string take() { return std::move(m_text); }

private:
    void url(const char *kind, int id, const char *extension)
    {
        m_text += m_baseUrl + "/" + kind + "/" + kUsername + "/" + kPassword + "/" + std::to_string(id) +
                  "." + extension + "\r\n";
    }
    const std::string &m_baseUrl;
    std::string m_text;
};

std::string attributes(const std::string &logo, const std::string &group)
{
    return "tvg-logo=\"" + logo + "\" group-title=\"" + group + "\"";
}

// Channels with an archive cycle through the three catch-up forms players meet: a source template
// of their own, a query appended to the stream address, and nothing but the mode.
std::string catchupAttributes(int id, const std::string &baseUrl)
{
    if (!channelHasArchive(id))
        return "";
    const std::string days = " catchup-days=\"" + std::to_string(kArchiveDays) + "\"";
    switch ((id / 3 - 1) % 3) {
    case 0:
        return " catchup=\"default\"" + days + " catchup-source=\"" + baseUrl + "/timeshift/" + kUsername +
               "/" + kPassword + "/{duration:60}/{Y}-{m}-{d}:{H}-{M}/" + std::to_string(id) + ".ts\"";
    case 1:
        return " catchup=\"append\"" + days + " catchup-source=\"?utc={utc}&lutc={lutc}\"";
    default:
        return " catchup=\"shift\"" + days;
    }
}

void addChannels(PlaylistWriter &writer, const Options &options, const std::string &baseUrl)
{
    const auto &groups = names::liveCategories();
    for (int i = 0; i < options.channels; ++i) {
        const int id = i + 1;
        writer.entry("tvg-id=\"" + epgChannelId(id) + "\" " +
                         attributes(channelLogoUrl(baseUrl, id), groups[size_t(i) % groups.size()].name) +
                         catchupAttributes(id, baseUrl),
                     channelName(options, i), "live", id, "ts");
    }
}

void addMovies(PlaylistWriter &writer, const Options &options, const std::string &baseUrl)
{
    static const char *qualities[] = {"1080p", "720p", "BluRay"};
    const auto &groups = names::movieCategories();
    for (int i = 0; i < options.movies; ++i) {
        const int id = kFirstMovieId + i;
        writer.entry(
            attributes(coverUrl(baseUrl, "movie", id), "Filmes " + groups[size_t(i) % groups.size()].name),
            movieName(options, i) + " " + qualities[i % 3], "movie", id, "mp4");
    }
}

// Their group is spelt "Series" because an accented "Séries" title is not a series category of an M3U
// provider. Episodes named "Série S01E02", or "Série Temporada 2 Ep 10" for every other series.
void addSeries(PlaylistWriter &writer, const Catalogue &catalogue, const std::string &baseUrl)
{
    for (const auto &[id, series] : catalogue.series()) {
        const auto &[name, list] = series;
        for (const Episode &episode : list.episodes) {
            char mark[48];
            if (id % 2)
                std::snprintf(mark, sizeof mark, "S%02dE%02d", std::atoi(episode.season.c_str()),
                              std::atoi(episode.number.c_str()));
            else
                std::snprintf(mark, sizeof mark, "Temporada %s Ep %s", episode.season.c_str(),
                              episode.number.c_str());
            writer.entry(attributes(coverUrl(baseUrl, "series", id), "Series Nacionais"), name + " " + mark,
                         "series", episode.id, "mp4");
        }
    }
}

// What broken playlists in the wild hold between good entries. None of it may cost the good
// entries around it, and the 5 MB line must not stall the player.
void addGarbage(PlaylistWriter &writer, const std::string &baseUrl)
{
    // Odd but valid UTF-8: bytes invalid in the playlist's charset fail the whole download.
    writer.raw("\x01\x02\x7f ÿþ garbage \u200b\t\x1b[0m");
    writer.raw("#EXTVLCOPT:http-user-agent=Garbage/1.0");
    writer.raw(baseUrl + "/live/orphan-url-without-extinf.ts");
    writer.raw("#EXTINF:-1 group-title=\"Sem URL\",Entrada sem endereço");
    writer.raw("#EXTINF:-1 tvg-logo=\"" + std::string(5 * 1024 * 1024, 'x') + "\",Linha de 5 MB");
    writer.raw(baseUrl + "/live/" + kUsername + "/" + kPassword + "/1.ts");
    writer.raw("#EXTINF:garbage,");
    writer.raw("\r\r   ");
}

} // namespace

std::string buildPlaylist(const Catalogue &catalogue, const Options &options, const std::string &baseUrl)
{
    PlaylistWriter writer(baseUrl);
    addChannels(writer, options, baseUrl);
    if (options.garbagePlaylist)
        addGarbage(writer, baseUrl);
    if (options.channels > 0) {
        writer.entryWithoutName(attributes(channelLogoUrl(baseUrl, 1), "Variedades"), 1);
        writer.entry(attributes(channelLogoUrl(baseUrl, 1), "Filmes e Canais"), "Canal Clássicos 24h", "live",
                     1, "ts");
    }
    if (options.movies > 0) {
        writer.entry(attributes(coverUrl(baseUrl, "movie", kFirstMovieId), "Filmes e Canais"),
                     "Clássico da Semana (1985) 720p", "movie", kFirstMovieId, "mp4");
        writer.entry(attributes(coverUrl(baseUrl, "movie", kFirstMovieId), "Filmes, Ação"),
                     "Perseguição Final (2021) 1080p", "movie", kFirstMovieId, "mp4");
    }
    addMovies(writer, options, baseUrl);
    addSeries(writer, catalogue, baseUrl);
    return writer.take();
}

} // namespace demo
