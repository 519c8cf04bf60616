#include "models/series_item.h"

#include "models/item_fields.h"
#include "models/json_text.h"
#include "models/vod_item.h"

namespace velmora {

namespace {

enum : size_t { SeriesId, Name, Cover, StreamIcon, Plot, Description, Year, Rating, Rating5 };
constexpr KeySet<9> seriesKeys{
    {"series_id", "name", "cover", "stream_icon", "plot", "description", "year", "rating", "rating_5based"}};

// The record of an item, by the rules of its fields.
SeriesItem::Record recordOf(const ItemFields<9> &fields, TextArena &texts)
{
    constexpr bool shared = true;
    const TextRef id = fields.store({SeriesId}, texts);
    const TextRef name = fields.store({Name}, texts);
    return {.id = id,
            .name = name.isAbsent() ? texts.add("Sem nome") : name,
            .seriesId = id,
            .cover = fields.store({Cover, StreamIcon}, texts),
            .plot = fields.store({Plot, Description}, texts),
            .year = fields.store({Year}, texts, shared),
            .rating = fields.store({Rating, Rating5}, texts, shared)};
}

} // namespace

SeriesItem::Record SeriesItem::readXtreamJson(simdjson::dom::object item, TextArena &texts)
{
    return recordOf(seriesKeys.read(item), texts);
}

SeriesItem::Record SeriesItem::readXtreamJson(simdjson::ondemand::object item, TextArena &texts)
{
    return recordOf(seriesKeys.read(item), texts);
}

SeriesItem SeriesItem::fromXtreamJson(simdjson::dom::object item)
{
    TextArena texts;
    return fromRecord(readXtreamJson(item, texts), texts);
}

SeriesItem SeriesItem::fromRecord(const Record &record, const TextArena &texts)
{
    SeriesItem series;
    series.id = texts.text(record.id);
    series.name = texts.text(record.name);
    series.seriesId = record.seriesId == record.id ? series.id : texts.text(record.seriesId);
    series.cover = texts.optionalText(record.cover);
    series.plot = texts.optionalText(record.plot);
    series.year = texts.optionalText(record.year);
    series.rating = texts.optionalText(record.rating);
    return series;
}

SeriesItem::Record SeriesItem::storeIn(TextArena &texts) const
{
    const TextRef idRef = texts.store(id);
    return {.id = idRef,
            .name = texts.store(name),
            .seriesId = seriesId == id ? idRef : texts.store(seriesId),
            .cover = texts.store(cover),
            .plot = texts.store(plot),
            .year = texts.store(year),
            .rating = texts.store(rating)};
}

SeriesItem SeriesItem::fromM3UChannel(const Channel &channel, const QString &seriesName)
{
    SeriesItem series;
    series.id = seriesName.toLower().replace(u' ', u'_');
    series.name = seriesName;
    series.seriesId = series.id;
    series.cover = channel.logo;
    series.year = VodItem::_extractYear(channel.name);
    return series;
}

nlohmann::ordered_json SeriesItem::toJson() const
{
    nlohmann::ordered_json episodeList = nlohmann::ordered_json::array();
    for (const Episode &episode : episodes)
        episodeList.push_back(episode.toJson());
    return {{"id", jsonValue(id)},
            {"name", jsonValue(name)},
            {"series_id", jsonValue(seriesId)},
            {"cover", jsonValue(cover)},
            {"plot", jsonValue(plot)},
            {"year", jsonValue(year)},
            {"rating", jsonValue(rating)},
            {"episodes", std::move(episodeList)}};
}

QString SeriesItem::toString() const
{
    return QStringLiteral("SeriesItem{id: %1, name: %2, episodes: %3}").arg(id, name, QString::number(episodes.size()));
}

} // namespace velmora
