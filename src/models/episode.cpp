/*
 * Builds an episode from provider JSON, giving missing fields fixed defaults and decoding base64
 * titles and plots. The duration comes from the item itself or else from its "info" object, which
 * is not looked at when the item has its own.
 */
#include "models/episode.h"

#include "core/failure.h"
#include "models/base64_text.h"
#include "models/json_text.h"

namespace velmora {

namespace {

std::optional<QString> durationOf(simdjson::dom::object item)
{
    if (auto duration = firstText(item, {"duration"}))
        return duration;
    simdjson::dom::element info;
    // A missing or null "info" just means no duration; any other kind that is not an object, even
    // an empty array, ends the whole reading with a Failure.
    if (item.at_key("info").get(info) != simdjson::SUCCESS || info.is_null())
        return std::nullopt;
    if (!info.is_object())
        fail(QStringLiteral("\"info\" do episódio não é um objeto: %1").arg(*jsonText(info)));
    return firstText(info.get_object().value_unsafe(), {"duration"});
}

} // namespace

Episode Episode::fromXtreamJson(simdjson::dom::object item, const std::optional<QString> &season)
{
    Episode episode;
    episode.id = firstText(item, {"id", "episode_id"}).value_or(QString());
    // The default holds an "ó", which is outside the base64 alphabet, so decoding leaves it as it
    // is.
    episode.title = decodeEpisodeBase64(firstText(item, {"title", "name"}).value_or(QStringLiteral("Episódio")));
    // Both ids are the same text, and both are empty when the item has neither key.
    episode.streamId = episode.id;
    if (const auto plot = firstText(item, {"plot", "description"}))
        episode.plot = decodeEpisodeBase64(*plot);
    episode.duration = durationOf(item);
    // A given season wins over the item's own, even when it is an empty text.
    episode.season = season ? *season : firstText(item, {"season"}).value_or(QStringLiteral("1"));
    episode.episodeNum = firstText(item, {"episode_num", "episode"}).value_or(QStringLiteral("1"));
    return episode;
}

nlohmann::ordered_json Episode::toJson() const
{
    return {{"id", jsonValue(id)},         {"title", jsonValue(title)},
            {"stream_id", jsonValue(streamId)}, {"plot", jsonValue(plot)},
            {"duration", jsonValue(duration)},  {"season", jsonValue(season)},
            {"episode", jsonValue(episodeNum)}};
}

QString Episode::toString() const
{
    return QStringLiteral("Episode{id: %1, title: %2, season: %3, episode: %4}")
        .arg(id, title, season, episodeNum);
}

} // namespace velmora
