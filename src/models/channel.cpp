#include "models/channel.h"

#include "models/item_fields.h"
#include "models/json_text.h"

namespace velmora {

Channel Channel::fromXtreamJson(simdjson::dom::object item)
{
    enum : size_t { StreamId, Name, StreamIcon, CategoryName, CategoryId };
    static constexpr KeySet<5> keys{{"stream_id", "name", "stream_icon", "category_name", "category_id"}};
    const auto fields = keys.read(item);
    Channel channel;
    channel.streamId = fields.text({StreamId});
    channel.id = channel.streamId.value_or(QString());
    channel.name = fields.text({Name}).value_or(QStringLiteral("Sem nome"));
    channel.logo = fields.text({StreamIcon});
    channel.group = fields.text({CategoryName});
    channel.category = fields.text({CategoryId});
    return channel;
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
