#include "models/series_item.h"

#include "models/item_fields.h"
#include "models/json_text.h"
#include "models/vod_item.h"

namespace velmora {

namespace {

enum : size_t { SeriesId, Name, Cover, StreamIcon, Plot, Description, Year, Rating, Rating5 };
constexpr KeySet<9> seriesKeys{
    {"series_id", "name", "cover", "stream_icon", "plot", "description", "year", "rating", "rating_5based"}};

SeriesItem fromFields(const ItemFields<9> &fields, TextPool *pool)
{
    SeriesItem series;
    series.id = fields.text({SeriesId}).value_or(QString());
    series.name = fields.text({Name}).value_or(QStringLiteral("Sem nome"));
    series.seriesId = series.id;
    series.cover = fields.text({Cover, StreamIcon});
    series.plot = fields.text({Plot, Description});
    series.year = fields.text({Year}, pool);
    series.rating = fields.text({Rating, Rating5}, pool);
    return series;
}

} // namespace

SeriesItem SeriesItem::fromXtreamJson(simdjson::dom::object item)
{
    return fromFields(seriesKeys.read(item), nullptr);
}

SeriesItem SeriesItem::fromXtreamJson(simdjson::ondemand::object item, TextPool &pool)
{
    return fromFields(seriesKeys.read(item), &pool);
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
