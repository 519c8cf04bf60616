#include "models/channel.h"

#include "models/json_text.h"

namespace velmora {

Channel Channel::fromXtreamJson(simdjson::dom::object item)
{
    Channel channel;
    channel.streamId = firstText(item, {"stream_id"});
    channel.id = channel.streamId.value_or(QString());
    channel.name = firstText(item, {"name"}).value_or(QStringLiteral("Sem nome"));
    channel.logo = firstText(item, {"stream_icon"});
    channel.group = firstText(item, {"category_name"});
    channel.category = firstText(item, {"category_id"});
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
