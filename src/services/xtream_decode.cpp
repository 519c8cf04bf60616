#include "services/xtream_decode.h"

#include "models/json_text.h"

namespace velmora {

namespace {

template<typename Read>
auto decodeArray(std::string_view utf8, Read read) -> QList<decltype(read(simdjson::dom::object()))>
{
    simdjson::dom::parser parser;
    const simdjson::dom::array items = checkedJson(parser.parse(utf8.data(), utf8.size()).get_array());
    QList<decltype(read(simdjson::dom::object()))> records;
    records.reserve(qsizetype(items.size()));
    for (const simdjson::dom::element item : items)
        records.append(read(checkedJson(item.get_object())));
    return records;
}

QList<Episode> decodeEpisodeArray(simdjson::dom::array items, const std::optional<QString> &season)
{
    QList<Episode> episodes;
    for (const simdjson::dom::element item : items)
        episodes.append(Episode::fromXtreamJson(checkedJson(item.get_object()), season));
    return episodes;
}

} // namespace

QList<Category> decodeCategories(std::string_view utf8, const QString &type)
{
    return decodeArray(utf8, [&type](simdjson::dom::object item) {
        simdjson::dom::element id;
        const bool hasId = item.at_key("category_id").get(id) == simdjson::SUCCESS;
        return Category{hasId ? jsonText(id).value_or(QStringLiteral("null")) : QStringLiteral("null"),
                        utf8Text(checkedJson(item.at_key("category_name").get_string())), type};
    });
}

QList<Channel> decodeChannels(std::string_view utf8)
{
    return decodeArray(utf8, &Channel::fromXtreamJson);
}

QList<VodItem> decodeVodItems(std::string_view utf8)
{
    return decodeArray(utf8, &VodItem::fromXtreamJson);
}

QList<SeriesItem> decodeSeriesItems(std::string_view utf8)
{
    return decodeArray(utf8, &SeriesItem::fromXtreamJson);
}

QList<Episode> decodeEpisodes(simdjson::dom::element answer)
{
    simdjson::dom::element episodes;
    if (checkedJson(answer.get_object()).at_key("episodes").get(episodes) != simdjson::SUCCESS)
        return {};
    if (episodes.is_array())
        return decodeEpisodeArray(episodes.get_array().value_unsafe(), std::nullopt);
    QList<Episode> result;
    if (!episodes.is_object())
        return result;
    const simdjson::dom::object seasons = episodes.get_object().value_unsafe();
    for (const auto season : seasons) {
        if (season.value.is_array())
            result.append(decodeEpisodeArray(season.value.get_array().value_unsafe(), utf8Text(season.key)));
    }
    return result;
}

} // namespace velmora
