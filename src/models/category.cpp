/*
 * Writes a category as JSON, with its keys in the order given, and as a one-line text.
 */
#include "models/category.h"

#include "models/json_text.h"

namespace velmora {

nlohmann::ordered_json Category::toJson() const
{
    return {{"id", jsonValue(id)}, {"name", jsonValue(name)}, {"type", jsonValue(type)}};
}

QString Category::toString() const
{
    return QStringLiteral("Category{id: %1, name: %2, type: %3}").arg(id, name, type);
}

} // namespace velmora
