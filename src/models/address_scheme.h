#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace velmora {

// The scheme of an address, lower-cased: the characters before its first ':' when they form a URI
// scheme (a letter, then letters, digits, '+', '-' or '.'). None when there is none; a single letter
// is a Windows drive ("C:\..."), not a scheme.
[[nodiscard]] std::optional<QString> addressScheme(QStringView address);

// Why an address may not be opened, worded so that it never quotes the address (stream addresses
// carry credentials): its scheme is not one of `allowed`, or it lacks the "scheme://" form, without
// which mpv and Qt read it as a local name. None when it may be opened.
[[nodiscard]] std::optional<QString> schemeRefusal(QStringView address,
                                                   std::span<const QLatin1String> allowed);

// The authority of a "scheme://" address: what follows the two slashes up to the first '/', '?' or
// '#', as Qt and FFmpeg both cut it (user info, host and port). None without "scheme://".
[[nodiscard]] std::optional<QStringView> addressAuthority(QStringView address);

// Why a provider's or a directory's address may not be used, worded to follow "recusado: ": it is
// not an http or https address, or it has user info, so the host it seems to name is not the one it
// goes to. None when it may be used.
[[nodiscard]] std::optional<QString> webAddressRefusal(QStringView address);
// The same for an address the program itself sends requests to (the provider directory's): it also
// needs a valid server name.
[[nodiscard]] std::optional<QString> serverAddressRefusal(const QString &address);

} // namespace velmora
