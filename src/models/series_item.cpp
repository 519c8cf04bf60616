#include "models/series_item.h"

#include "models/json_text.h"
#include "models/vod_item.h"

namespace velmora {

SeriesItem SeriesItem::fromXtreamJson(simdjson::dom::object item)
{
    SeriesItem series;
    series.id = firstText(item, {"series_id"}).value_or(QString());
    series.name = firstText(item, {"name"}).value_or(QStringLiteral("Sem nome"));
    series.seriesId = series.id;
    series.cover = firstText(item, {"cover", "stream_icon"});
    series.plot = firstText(item, {"plot", "description"});
    series.year = firstText(item, {"year"});
    series.rating = firstText(item, {"rating", "rating_5based"});
    return series;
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
