#include "screens/player/common/content_type.h"

namespace velmora {

QString contentTypeKey(ContentType type)
{
    switch (type) {
    case ContentType::None: return {};
    case ContentType::Live: return QStringLiteral("live");
    case ContentType::Movie: return QStringLiteral("movie");
    case ContentType::Series: return QStringLiteral("series");
    case ContentType::Unknown: break;
    }
    return QStringLiteral("unknown");
}

ContentType contentTypeOfKey(QStringView key)
{
    if (key.isEmpty())
        return ContentType::None;
    for (ContentType type : catalogueTypes) {
        if (key == contentTypeKey(type))
            return type;
    }
    return ContentType::Unknown;
}

} // namespace velmora
