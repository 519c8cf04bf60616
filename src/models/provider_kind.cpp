#include "models/provider_kind.h"

namespace velmora {

std::optional<ProviderKind> providerKindOf(const QString &authType)
{
    const QString lowered = authType.toLower();
    if (lowered == u"xtream")
        return ProviderKind::Xtream;
    if (lowered == u"m3u")
        return ProviderKind::M3u;
    if (lowered == u"m3u_file")
        return ProviderKind::M3uFile;
    return std::nullopt;
}

} // namespace velmora
