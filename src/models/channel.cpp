#include "models/channel.h"

#include "models/item_fields.h"
#include "models/json_text.h"

namespace velmora {

namespace {

enum : size_t { StreamId, Name, StreamIcon, CategoryName, CategoryId };
constexpr KeySet<5> channelKeys{{"stream_id", "name", "stream_icon", "category_name", "category_id"}};

Channel fromFields(const ItemFields<5> &fields, TextPool *pool)
{
    Channel channel;
    channel.streamId = fields.text({StreamId});
    channel.id = channel.streamId.value_or(QString());
    channel.name = fields.text({Name}).value_or(QStringLiteral("Sem nome"));
    channel.logo = fields.text({StreamIcon});
    channel.group = fields.text({CategoryName}, pool);
    channel.category = fields.text({CategoryId}, pool);
    return channel;
}

} // namespace

Channel Channel::fromXtreamJson(simdjson::dom::object item)
{
    return fromFields(channelKeys.read(item), nullptr);
}

Channel Channel::fromXtreamJson(simdjson::ondemand::object item, TextPool &pool)
{
    return fromFields(channelKeys.read(item), &pool);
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
