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

    [[nodiscard]] static SeriesItem fromXtreamJson(simdjson::dom::object item);
    // The same, read straight from the text of a list answer; repeated texts share the pool's copy.
    [[nodiscard]] static SeriesItem fromXtreamJson(simdjson::ondemand::object item, TextPool &pool);
    // A series from its first M3U entry; the id derives from the series name so entries of the
    // same series share it.
    [[nodiscard]] static SeriesItem fromM3UChannel(const Channel &channel, const QString &seriesName);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
