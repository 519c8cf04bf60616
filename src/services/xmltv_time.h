#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// An XMLTV time, "YYYYMMDDhhmmss +hhmm", as seconds since the epoch (UTC). Trailing fields may be
// left out (the time then starts at the hour, day...), and so may the offset (the time is UTC then).
// Nothing for a time that is not one, such as month 13 or a day past the month's end.
[[nodiscard]] std::optional<std::int64_t> xmltvTime(std::string_view text);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
[[nodiscard]] std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day);

} // namespace velmora
