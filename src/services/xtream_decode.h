#pragma once

#include "app/failure.h"
#include "models/playlist_models.h"

#include <QList>
#include <simdjson.h>
#include <string_view>

namespace velmora {

// Plain functions from an Xtream answer body (UTF-8) to records, so big catalogues can be decoded
// off the UI thread. Each throws Failure when the body is not the expected JSON shape.

// A JSON array of category objects; "category_name" must be a string.
[[nodiscard]] QList<Category> decodeCategories(std::string_view utf8, const QString &type);
// JSON arrays of item objects.
[[nodiscard]] QList<Channel> decodeChannels(std::string_view utf8);
[[nodiscard]] QList<VodItem> decodeVodItems(std::string_view utf8);
[[nodiscard]] QList<SeriesItem> decodeSeriesItems(std::string_view utf8);

// The episodes of a decoded series-info answer: "episodes" as an array, or as an object of season
// key → array (season keys kept as texts, in the order of the text). Anything else: none.
[[nodiscard]] QList<Episode> decodeEpisodes(simdjson::dom::element answer);

// The value of a simdjson result, or a Failure carrying simdjson's message.
template<typename T>
T checkedJson(simdjson::simdjson_result<T> result)
{
    T value;
    if (const auto error = std::move(result).get(value))
        throw Failure(QString::fromUtf8(simdjson::error_message(error)));
    return value;
}

} // namespace velmora
