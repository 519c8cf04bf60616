#pragma once

#include "models/text_pool.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>

namespace velmora {

// A live channel; the M3U service also carries every playlist entry in one.
struct Channel
{
    QString id;
    QString name;
    QString url;
    std::optional<QString> logo;
    std::optional<QString> group;
    std::optional<QString> category;  // category id (Xtream) or group title (M3U)
    bool isLive{true};
    QString streamType{QStringLiteral("live")};
    std::optional<QString> streamId;

    [[nodiscard]] static Channel fromXtreamJson(simdjson::dom::object item);
    // The same, read straight from the text of a list answer; repeated texts share the pool's copy.
    [[nodiscard]] static Channel fromXtreamJson(simdjson::ondemand::object item, TextPool &pool);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
