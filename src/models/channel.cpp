/*
 * Turns provider JSON for live channels into compact records whose texts lie in a TextArena, and
 * converts between records and full channels. The DOM and on-demand readers both end in recordOf,
 * so they follow the same field rules. A record holds only references, so fromRecord must be given
 * the arena that the record was stored in.
 */
#include "models/channel.h"

#include "models/item_fields.h"
#include "models/json_text.h"

#include <algorithm>

namespace velmora {

namespace {

// These values are positions in channelKeys, so the two lists must keep the same order.
enum : size_t { StreamId, Name, StreamIcon, CategoryName, CategoryId, EpgChannelId, TvArchive, TvArchiveDuration };
constexpr KeySet<8> channelKeys{{"stream_id", "name", "stream_icon", "category_name", "category_id", "epg_channel_id",
                                 "tv_archive", "tv_archive_duration"}};

// The longest archive taken from a provider: a year, far beyond any real one.
constexpr std::int64_t longestArchiveDays = 366;

// Days of archive: tv_archive 1 with its tv_archive_duration, either as a number or a text.
std::uint16_t archiveDaysOf(const ItemFields<8> &fields)
{
    // Without a tv_archive of 1 the duration is ignored, and a missing flag counts as 0.
    if (fields.wholeNumber(TvArchive).value_or(0) != 1)
        return 0;
    // Clamped before narrowing: -5 becomes 0 and 65537 becomes 366, where a bare cast to 16 bits
    // would give 1.
    return std::uint16_t(std::clamp<std::int64_t>(fields.wholeNumber(TvArchiveDuration).value_or(0), 0, longestArchiveDays));
}

// The record of an item, by the rules of its fields.
Channel::Record recordOf(const ItemFields<8> &fields, TextArena &texts)
{
    constexpr bool shared = true;
    const TextRef streamId = fields.store({StreamId}, texts);
    const TextRef name = fields.store({Name}, texts);
    // The id and the stream id take the same reference, which fromRecord recognises. The address
    // and the catch-up fields are not set here and keep their defaults.
    return {.id = streamId,
            .name = name.isAbsent() ? texts.add("Sem nome") : name,
            .logo = fields.store({StreamIcon}, texts),
            .group = fields.store({CategoryName}, texts, shared),
            .category = fields.store({CategoryId}, texts, shared),
            .streamType = texts.addShared("live"),
            .streamId = streamId,
            .guideId = fields.store({EpgChannelId}, texts),
            .archiveDays = archiveDaysOf(fields)};
}

} // namespace

Channel::Record Channel::readXtreamJson(simdjson::dom::object item, TextArena &texts)
{
    return recordOf(channelKeys.read(item), texts);
}

Channel::Record Channel::readXtreamJson(simdjson::ondemand::object item, TextArena &texts)
{
    return recordOf(channelKeys.read(item), texts);
}

Channel Channel::fromXtreamJson(simdjson::dom::object item)
{
    TextArena texts;
    return fromRecord(readXtreamJson(item, texts), texts);
}

Channel Channel::fromRecord(const Record &record, const TextArena &texts)
{
    Channel channel;
    channel.id = texts.text(record.id);
    channel.name = texts.text(record.name);
    channel.url = texts.text(record.url);
    channel.logo = texts.optionalText(record.logo);
    channel.group = texts.optionalText(record.group);
    channel.category = texts.optionalText(record.category);
    channel.isLive = record.isLive;
    channel.streamType = texts.text(record.streamType);
    // Equal references mean equal texts, so the id's QString is reused and shares its buffer. An
    // absent stream id stays unset instead of becoming an empty text.
    if (!record.streamId.isAbsent())
        channel.streamId = record.streamId == record.id ? channel.id : texts.text(record.streamId);
    channel.guideId = texts.optionalText(record.guideId);
    channel.archiveDays = record.archiveDays;
    channel.catchupMode = texts.optionalText(record.catchupMode);
    channel.catchupSource = texts.optionalText(record.catchupSource);
    return channel;
}

Channel::Record Channel::storeIn(TextArena &texts) const
{
    // The id is stored once and its reference reused for an equal stream id, so the sharing
    // survives a round trip through fromRecord.
    const TextRef idRef = texts.store(id);
    // Designated initialisers must follow the order in which Record declares its fields. The days
    // are an int in Channel, so they are limited to 0..65535 before the cast.
    return {.id = idRef,
            .name = texts.store(name),
            .url = texts.store(url),
            .logo = texts.store(logo),
            .group = texts.store(group),
            .category = texts.store(category),
            .streamType = texts.store(streamType),
            .streamId = streamId == id ? idRef : texts.store(streamId),
            .guideId = texts.store(guideId),
            .catchupMode = texts.store(catchupMode),
            .catchupSource = texts.store(catchupSource),
            .archiveDays = std::uint16_t(std::clamp(archiveDays, 0, int(UINT16_MAX))),
            .isLive = isLive};
}

nlohmann::ordered_json Channel::toJson() const
{
    return {{"id", jsonValue(id)},           {"name", jsonValue(name)},
            {"url", jsonValue(url)},         {"logo", jsonValue(logo)},
            {"group", jsonValue(group)},     {"category", jsonValue(category)},
            {"isLive", isLive},              {"streamType", jsonValue(streamType)},
            {"streamId", jsonValue(streamId)}};
}

QString Channel::toString() const
{
    // The three texts go into one arg() call, so a "%2" inside a name is not taken for a
    // placeholder.
    return QStringLiteral("Channel{id: %1, name: %2, category: %3}").arg(id, name, textOrNull(category));
}

} // namespace velmora
