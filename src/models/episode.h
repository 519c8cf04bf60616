#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>

namespace velmora {

// One episode of a series.
struct Episode
{
    QString id;
    QString title;
    QString streamId;
    std::optional<QString> plot;
    std::optional<QString> duration;
    QString season;
    QString episodeNum;

    // season is the key of the season group the item came from, when there is one. Throws Failure
    // when "duration" is missing and "info" is present but not an object.
    [[nodiscard]] static Episode fromXtreamJson(simdjson::dom::object item,
                                                const std::optional<QString> &season = std::nullopt);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
