#pragma once

#include <QByteArray>

namespace velmora {

// Whether the player API's account answer (a request without an action) accepts the login: a JSON
// object whose "user_info" is an object with "auth" equal to 1 (the number, the text "1" or true),
// or, when "auth" is missing, one that reports the account's "status". The status itself is not
// judged: an expired or disabled account still logs in. Anything else, "auth" 0 included, is a
// refused login; the answer is UTF-8 and any malformed one is refused too. Never throws.
[[nodiscard]] bool acceptsLogin(const QByteArray &utf8);

} // namespace velmora
