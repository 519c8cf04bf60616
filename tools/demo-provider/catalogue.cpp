#include "catalogue.h"

#include "catalogue_data.h"
#include "xmltv.h"

#include <nlohmann/json.hpp>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

const std::vector<names::CategoryName> &categoriesOf(Kind kind)
{
    switch (kind) {
    case Kind::Live:
        return names::liveCategories();
    case Kind::Movie:
        return names::movieCategories();
    case Kind::Series:
        return names::seriesCategories();
    }
    return names::liveCategories();
}

std::string categoryIdFor(Kind kind, int index)
{
    const auto &table = categoriesOf(kind);
    return table[size_t(index) % table.size()].id;
}

// Appends one item to the whole list and to its category's list (both JSON arrays being built).
void appendItem(std::string &list, const std::string &item)
{
    list += list.empty() ? "[" : ",";
    list += item;
}

// Movies mix the value kinds real providers send: rating as number, as text, or null with only
// "rating_5based"; year as text or number; duration or runtime.
void addMovieValues(Json &movie, const Options &options, int index)
{
    switch (index % 3) {
    case 0:
        movie["rating"] = 7.5;
        movie["rating_5based"] = 3.75;
        break;
    case 1:
        movie["rating"] = "6.8";
        movie["rating_5based"] = "3.4";
        break;
    default:
        movie["rating"] = nullptr;
        movie["rating_5based"] = 4.5;
        break;
    }
    if (index % 2 == 0)
        movie["year"] = std::to_string(movieYear(index));
    else
        movie["year"] = movieYear(index);
    if (index % 2 == 0)
        movie["duration"] = "01:45:00";
    else
        movie["runtime"] = 98;
    movie["plot"] = options.nameOf(index, names::plots()[size_t(index) % names::plots().size()]);
}

} // namespace

std::string channelName(const Options &options, int index)
{
    return options.nameOf(index, names::cycled(names::channels(), index));
}

std::string movieName(const Options &options, int index)
{
    if (kFirstMovieId + index == kMissingMediaMovieId)
        return "Filme Indisponível (2020)";
    return options.nameOf(index, names::cycled(names::movies(), index) + " (" +
                                     std::to_string(movieYear(index)) + ")");
}

int movieYear(int index)
{
    return 1985 + (index * 7) % 40;
}

std::string coverUrl(const std::string &baseUrl, const char *kind, int id)
{
    return baseUrl + "/covers/" + kind + "-" + std::to_string(id) + ".svg";
}

std::string channelLogoUrl(const std::string &baseUrl, int id)
{
    return baseUrl + "/logos/channel-" + std::to_string(id) + ".svg";
}

std::string epgChannelId(int id)
{
    return "canal" + std::to_string(id) + ".br";
}

Catalogue::Catalogue(const Options &options, const std::string &baseUrl)
    : m_channelCount(options.channels), m_movieCount(options.movies)
{
    addChannels(options, baseUrl);
    addMovies(options, baseUrl);
    addSeries(options, baseUrl);
    for (Kind kind : {Kind::Live, Kind::Movie, Kind::Series}) {
        Json categories = Json::array();
        for (const auto &category : categoriesOf(kind))
            categories.push_back(
                {{"category_id", category.id}, {"category_name", category.name}, {"parent_id", 0}});
        m_listings[size_t(kind)].categories = categories.dump();
        finish(m_listings[size_t(kind)]);
    }
}

void Catalogue::addChannels(const Options &options, const std::string &baseUrl)
{
    Listing &listing = m_listings[size_t(Kind::Live)];
    for (int i = 0; i < options.channels; ++i) {
        const int id = i + 1;
        const std::string category = categoryIdFor(Kind::Live, i);
        const bool archive = channelHasArchive(id);
        const std::string item =
            Json{{"num", id},
                 {"name", channelName(options, i)},
                 {"stream_type", "live"},
                 {"stream_id", id},
                 {"stream_icon", channelLogoUrl(baseUrl, id)},
                 {"epg_channel_id", id == kNameMatchedGuideChannel ? "" : epgChannelId(id)},
                 {"added", "1700000000"},
                 {"category_id", category},
                 {"custom_sid", ""},
                 {"tv_archive", archive ? 1 : 0},
                 {"direct_source", ""},
                 // A text when there is an archive, as providers send it.
                 {"tv_archive_duration", archive ? Json(std::to_string(kArchiveDays)) : Json(0)}}
                .dump();
        appendItem(listing.all, item);
        appendItem(listing.byCategory[category], item);
    }
}

void Catalogue::addMovies(const Options &options, const std::string &baseUrl)
{
    Listing &listing = m_listings[size_t(Kind::Movie)];
    for (int i = 0; i < options.movies; ++i) {
        const int id = kFirstMovieId + i;
        const std::string category = categoryIdFor(Kind::Movie, i);
        Json movie{{"num", i + 1},
                   {"name", movieName(options, i)},
                   {"stream_type", "movie"},
                   {"stream_id", id},
                   {"stream_icon", coverUrl(baseUrl, "movie", id)}};
        addMovieValues(movie, options, i);
        movie["added"] = "1700000000";
        movie["category_id"] = category;
        movie["container_extension"] = "mp4";
        movie["custom_sid"] = nullptr;
        movie["direct_source"] = "";
        const std::string item = movie.dump();
        appendItem(listing.all, item);
        appendItem(listing.byCategory[category], item);
    }
}

void Catalogue::addSeries(const Options &options, const std::string &baseUrl)
{
    Listing &listing = m_listings[size_t(Kind::Series)];
    for (int i = 0; i < options.series; ++i) {
        const int id = i + 1;
        const std::string name = options.nameOf(i, names::cycled(names::series(), i));
        const std::string category = categoryIdFor(Kind::Series, i);
        const std::string cover = coverUrl(baseUrl, "series", id);
        Json series{{"num", id}, {"name", name}, {"series_id", id}};
        // One series names its picture "stream_icon" instead of "cover", as some providers do.
        series[id == kArrayFormSeriesId ? "stream_icon" : "cover"] = cover;
        series["plot"] = names::plots()[size_t(i) % names::plots().size()];
        series["genre"] = "Drama";
        series["releaseDate"] = std::to_string(2010 + i % 14) + "-03-01";
        series["rating"] = i % 2 ? Json("8.1") : Json(7);
        series["rating_5based"] = 4.05;
        series["backdrop_path"] = Json::array();
        series["episode_run_time"] = "6";
        series["category_id"] = category;
        const std::string item = series.dump();
        appendItem(listing.all, item);
        appendItem(listing.byCategory[category], item);

        SeriesEpisodes episodes = episodesOf(id, name);
        for (const Episode &episode : episodes.episodes)
            m_episodeIds.insert(episode.id);
        m_seriesInfo[std::to_string(id)] = demo::seriesInfoBody(episodes, name, cover);
        m_series.emplace(id, std::make_pair(name, std::move(episodes)));
    }
}

void Catalogue::finish(Listing &listing)
{
    listing.all += listing.all.empty() ? "[]" : "]";
    for (auto &[id, items] : listing.byCategory)
        items += "]";
}

const std::string &Catalogue::categoriesBody(Kind kind) const
{
    return m_listings[size_t(kind)].categories;
}

const std::string &Catalogue::itemsBody(Kind kind, const std::string &categoryId) const
{
    static const std::string empty = "[]";
    const Listing &listing = m_listings[size_t(kind)];
    if (categoryId.empty())
        return listing.all;
    const auto found = listing.byCategory.find(categoryId);
    return found == listing.byCategory.end() ? empty : found->second;
}

const std::string *Catalogue::seriesInfoBody(const std::string &seriesId) const
{
    const auto found = m_seriesInfo.find(seriesId);
    return found == m_seriesInfo.end() ? nullptr : &found->second;
}

bool Catalogue::hasMovieMedia(int id) const
{
    return id >= kFirstMovieId && id < kFirstMovieId + m_movieCount && id != kMissingMediaMovieId;
}

} // namespace demo
