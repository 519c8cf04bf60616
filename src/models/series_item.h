#pragma once

#include "models/channel.h"
#include "models/episode.h"

#include <QList>

namespace velmora {

// A series; its episodes are fetched separately and are empty when read from a catalogue list.
struct SeriesItem
{
    QString id;
    QString name;
    QString seriesId;
    std::optional<QString> cover;
    std::optional<QString> plot;
    std::optional<QString> year;
    std::optional<QString> rating;
    QList<Episode> episodes;

    // The form a list keeps, which never holds episodes.
    struct Record
    {
        TextRef id, name, seriesId, cover, plot, year, rating;
    };

    [[nodiscard]] static SeriesItem fromXtreamJson(simdjson::dom::object item);
    // The same, with its texts added to texts.
    [[nodiscard]] static Record readXtreamJson(simdjson::dom::object item, TextArena &texts);
    [[nodiscard]] static Record readXtreamJson(simdjson::ondemand::object item, TextArena &texts);
    [[nodiscard]] static SeriesItem fromRecord(const Record &record, const TextArena &texts);
    [[nodiscard]] Record storeIn(TextArena &texts) const;
    // A series from its first M3U entry; the id derives from the series name so entries of the
    // same series share it.
    [[nodiscard]] static SeriesItem fromM3UChannel(const Channel &channel, const QString &seriesName);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

using SeriesList = RecordList<SeriesItem>;

} // namespace velmora
