#include "services/xtream_decode.h"

#include "models/json_depth.h"
#include "models/json_text.h"

namespace velmora {

namespace {

// Reads each element of a JSON array with read(object, pool), in one pass over the text. Members
// nobody reads are still checked, so a malformed answer fails as a whole-document parse would.
template<typename Record>
QList<Record> decodeList(simdjson::padded_string_view utf8,
                         Record (*read)(simdjson::ondemand::object, TextPool &))
{
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = checkedJson(parser.iterate(utf8));
    simdjson::ondemand::array items = checkedJson(document.get_array());
    QList<Record> records;
    records.reserve(qsizetype(checkedJson(items.count_elements())));
    TextPool pool;
    for (auto item : items)
        records.append(read(checkedJson(checkedJson(std::move(item)).get_object()), pool));
    // Past the array's end the document must be exhausted: nothing after it but white space.
    if (const char *rest = nullptr; document.current_location().get(rest) == simdjson::SUCCESS)
        failJson(simdjson::TRAILING_CONTENT);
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

QList<Category> decodeCategories(simdjson::padded_string_view utf8, const QString &type)
{
    simdjson::dom::parser parser = depthLimitedParser();
    const simdjson::dom::array items = checkedJson(parser.parse(utf8.data(), utf8.size(), false).get_array());
    QList<Category> categories;
    categories.reserve(qsizetype(items.size()));
    for (const simdjson::dom::element element : items) {
        const simdjson::dom::object item = checkedJson(element.get_object());
        simdjson::dom::element id;
        const bool hasId = item.at_key("category_id").get(id) == simdjson::SUCCESS;
        categories.append(Category{hasId ? jsonText(id).value_or(QStringLiteral("null")) : QStringLiteral("null"),
                                   utf8Text(checkedJson(item.at_key("category_name").get_string())), type});
    }
    return categories;
}

QList<Channel> decodeChannels(simdjson::padded_string_view utf8)
{
    return decodeList<Channel>(utf8, &Channel::fromXtreamJson);
}

QList<VodItem> decodeVodItems(simdjson::padded_string_view utf8)
{
    return decodeList<VodItem>(utf8, &VodItem::fromXtreamJson);
}

QList<SeriesItem> decodeSeriesItems(simdjson::padded_string_view utf8)
{
    return decodeList<SeriesItem>(utf8, &SeriesItem::fromXtreamJson);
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
