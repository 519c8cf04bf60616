#pragma once

#include "models/account_details.h"

#include <QByteArray>

#include <optional>

namespace velmora {

// Bounds of what a real panel reports: a count beyond is not shown, a status is cut to this length.
inline constexpr int maxAccountConnections = 100000;
inline constexpr qsizetype accountStatusLength = 40;

// What the player API's account answer (a request without an action, UTF-8) says of the account:
// "status", "exp_date" (seconds since the epoch), "active_cons" and "max_connections" of its
// "user_info" object, each given as a number or as the text of one. A part that is missing, of
// another type, not a whole number or out of bounds is unknown; the status is cut to a short line.
// None when the answer is malformed or its "user_info" is not an object. Never throws.
[[nodiscard]] std::optional<AccountDetails> readAccountDetails(const QByteArray &utf8);

} // namespace velmora
