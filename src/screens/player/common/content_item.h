#pragma once

#include "models/playlist_models.h"
#include "screens/player/common/content_type.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <variant>

namespace velmora {

// Anything a list of the main screen shows, or an accessor is asked about: nothing, a catalogue
// record, a category, or a map entry (a special entry or a stored personal-list entry, kept as an
// ordered JSON object because stored forms depend on key order). A map value that is not a JSON
// object stands for "anything else".
using ContentItem = std::variant<std::monostate, Channel, VodItem, SeriesItem, Episode, Category, nlohmann::ordered_json>;

// The content accessors every list, menu and personal-list operation uses. An episode's id depends
// on the series being played, hence the series argument.
[[nodiscard]] QString _getContentId(const ContentItem &item, const std::optional<SeriesItem> &currentSeries = {});
[[nodiscard]] ContentType _getContentType(const ContentItem &item);
[[nodiscard]] QString _getContentName(const ContentItem &item);
[[nodiscard]] std::optional<QString> _getContentDescription(const ContentItem &item);
[[nodiscard]] QString _getContentCover(const ContentItem &item);
// What the lists, flows and stored entries need of an item, read from its record in one pass.
struct ContentFacts
{
    QString id;
    ContentType type{ContentType::None};
    QString name;
    std::optional<QString> description;
    QString cover;
};
[[nodiscard]] ContentFacts readContentFacts(const ContentItem &item, const std::optional<SeriesItem> &currentSeries = {});

// "series_{seriesId}_season_{season}_episode_{episodeNum}", values as they are.
[[nodiscard]] QString _getEpisodeUniqueId(const SeriesItem &series, const Episode &episode);

// The JSON object a map entry holds, or null for every other item (and a map that is no object).
[[nodiscard]] const nlohmann::ordered_json *mapEntry(const ContentItem &item);

// The text form of a JSON value under key, or none when the key is missing or null.
[[nodiscard]] std::optional<QString> jsonTextAt(const nlohmann::ordered_json &object, const char *key);
// The value under the first of keys that is present and not null, as text.
[[nodiscard]] std::optional<QString> firstJsonText(const nlohmann::ordered_json &object,
                                                   std::initializer_list<const char *> keys);
// A stored whole number (seconds, milliseconds): integers as they are, reals by their whole part,
// both held to the range of qint64; anything else read from its text as a whole number, unreadable
// as 0.
[[nodiscard]] qint64 jsonWholeNumber(const nlohmann::ordered_json &value);

} // namespace velmora
