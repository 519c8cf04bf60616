#pragma once

#include "models/json_field.h"
#include "models/playlist_models.h"

#include <QList>
#include <QThreadPool>
#include <simdjson.h>
#include <string_view>

namespace velmora {

// Plain functions from an Xtream answer body (UTF-8) to records, so big catalogues can be decoded
// off the UI thread. Each throws Failure when the body is not the expected JSON shape.

// Bodies are read in place: they must have simdjson::SIMDJSON_PADDING bytes of room after their end.

// A JSON array of category objects; "category_name" must be a string.
[[nodiscard]] QList<Category> decodeCategories(simdjson::padded_string_view utf8, const QString &type);
// The thread the item lists are decoded on. Its parser keeps the buffers of the biggest answer it
// read, which a new parser pays dearly to touch (a 40 MB answer: ~20 ms warm, ~250 ms cold), so it
// lives while answers keep coming, and ends with its buffers after a few idle seconds.
[[nodiscard]] QThreadPool &listDecodingThread();

// JSON arrays of item objects, as lists whose texts lie in one arena.
[[nodiscard]] ChannelList decodeChannels(simdjson::padded_string_view utf8);
[[nodiscard]] VodList decodeVodItems(simdjson::padded_string_view utf8);
[[nodiscard]] SeriesList decodeSeriesItems(simdjson::padded_string_view utf8);

// The episodes of a decoded series-info answer: "episodes" as an array, or as an object of season
// key → array (season keys kept as texts, in the order of the text). Anything else: none.
[[nodiscard]] QList<Episode> decodeEpisodes(simdjson::dom::element answer);

} // namespace velmora
