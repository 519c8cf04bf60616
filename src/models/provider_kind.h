#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The protocols a provider can speak. A record names its kind by its auth type; what a kind can do
// (its service, its login check, whether it needs a user name and password) is the factory's table.
enum class ProviderKind
{
    Xtream,
    M3u,
    // A playlist file added by hand, read from the program's own copy.
    M3uFile
};

// The kind an auth type names, compared in lower case ("XTREAM" and "Xtream" are Xtream); none for
// a kind the program does not speak.
[[nodiscard]] std::optional<ProviderKind> providerKindOf(const QString &authType);

} // namespace velmora
