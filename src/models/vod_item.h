#pragma once

#include "models/channel.h"

namespace velmora {

// A movie.
struct VodItem
{
    QString id;
    QString name;
    QString streamId;
    std::optional<QString> streamIcon;
    std::optional<QString> rating;
    std::optional<QString> year;
    std::optional<QString> duration;
    std::optional<QString> plot;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;

    [[nodiscard]] static VodItem fromXtreamJson(simdjson::dom::object item);
    // The same, read straight from the text of a list answer; repeated texts share the pool's copy.
    [[nodiscard]] static VodItem fromXtreamJson(simdjson::ondemand::object item, TextPool &pool);
    // A movie from an M3U entry; the group title becomes its category name.
    [[nodiscard]] static VodItem fromM3UChannel(const Channel &channel);
    // The first whole-word year from 1900 to 2099 in the text, else the empty text.
    [[nodiscard]] static QString _extractYear(const QString &text);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
