#include "models/channel.h"

#include "models/item_fields.h"
#include "models/json_text.h"

namespace velmora {

namespace {

enum : size_t { StreamId, Name, StreamIcon, CategoryName, CategoryId };
constexpr KeySet<5> channelKeys{{"stream_id", "name", "stream_icon", "category_name", "category_id"}};

// The record of an item, by the rules of its fields.
Channel::Record recordOf(const ItemFields<5> &fields, TextArena &texts)
{
    constexpr bool shared = true;
    const TextRef streamId = fields.store({StreamId}, texts);
    const TextRef name = fields.store({Name}, texts);
    return {.id = streamId,
            .name = name.isAbsent() ? texts.add("Sem nome") : name,
            .logo = fields.store({StreamIcon}, texts),
            .group = fields.store({CategoryName}, texts, shared),
            .category = fields.store({CategoryId}, texts, shared),
            .streamType = texts.addShared("live"),
            .streamId = streamId};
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
    if (!record.streamId.isAbsent())
        channel.streamId = record.streamId == record.id ? channel.id : texts.text(record.streamId);
    return channel;
}

Channel::Record Channel::storeIn(TextArena &texts) const
{
    const TextRef idRef = texts.store(id);
    return {.id = idRef,
            .name = texts.store(name),
            .url = texts.store(url),
            .logo = texts.store(logo),
            .group = texts.store(group),
            .category = texts.store(category),
            .streamType = texts.store(streamType),
            .streamId = streamId == id ? idRef : texts.store(streamId),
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
    return QStringLiteral("Channel{id: %1, name: %2, category: %3}").arg(id, name, textOrNull(category));
}

} // namespace velmora
