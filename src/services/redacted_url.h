#pragma once

#include <QString>

namespace velmora {

// A URL fit for the console log: user info and the values of query parameters named password,
// pass or pwd become "***". Playlist URLs usually carry the subscriber's password in the query.
[[nodiscard]] QString redactedUrl(const QString &url);

} // namespace velmora
