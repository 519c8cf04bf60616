#pragma once

#include "models/channel.h"
#include "models/record_list.h"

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

    // The form a list keeps.
    struct Record
    {
        TextRef id, name, streamId, streamIcon, rating, year, duration, plot, categoryId, categoryName;
    };

    [[nodiscard]] static VodItem fromXtreamJson(simdjson::dom::object item);
    // The same, with its texts added to texts.
    [[nodiscard]] static Record readXtreamJson(simdjson::dom::object item, TextArena &texts);
    [[nodiscard]] static Record readXtreamJson(simdjson::ondemand::object item, TextArena &texts);
    [[nodiscard]] static VodItem fromRecord(const Record &record, const TextArena &texts);
    [[nodiscard]] Record storeIn(TextArena &texts) const;
    // A movie from an M3U entry; the group title becomes its category name.
    [[nodiscard]] static VodItem fromM3UChannel(const Channel &channel);
    // The same as a record over the entry's texts (name the entry's name as stored): the year is
    // the part of the name it is.
    [[nodiscard]] static Record fromM3UEntry(const Channel::Record &entry, std::string_view name);
    // The first whole-word year from 1900 to 2099 in the text, else the empty text.
    [[nodiscard]] static QString _extractYear(const QString &text);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

using VodList = RecordList<VodItem>;

} // namespace velmora
