#include "services/xmltv_time.h"

namespace velmora {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of the count digits at the front of text, which then loses them; nothing when
// they are not all digits.
std::optional<int> takeNumber(std::string_view &text, size_t count)
{
    if (text.size() < count)
        return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

// A further two-digit field, zero when the text has no more digits.
std::optional<int> takeOptionalPair(std::string_view &text)
{
    if (text.empty() || !isDigit(text.front()))
        return 0;
    return takeNumber(text, 2);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(int year, int month)
{
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The offset from UTC in seconds, from "+hhmm", "-hhmm" or nothing (UTC).
std::optional<int> offsetSeconds(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty() || text == "Z")
        return 0;
    const char sign = text.front();
    if (sign != '+' && sign != '-')
        return std::nullopt;
    text.remove_prefix(1);
    const auto hours = takeNumber(text, 2);
    const auto minutes = takeNumber(text, 2);
    if (!hours || !minutes || !text.empty() || *hours > 23 || *minutes > 59)
        return std::nullopt;
    const int seconds = *hours * 3600 + *minutes * 60;
    return sign == '-' ? -seconds : seconds;
}

} // namespace

std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Howard Hinnant's days_from_civil: years counted from March, in eras of 400 years.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + std::int64_t(dayOfEra) - 719468;
}

std::optional<std::int64_t> xmltvTime(std::string_view text)
{
    const auto year = takeNumber(text, 4);
    const auto month = takeNumber(text, 2);
    const auto day = takeNumber(text, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || unsigned(*day) > daysInMonth(*year, *month))
        return std::nullopt;
    const auto hour = takeOptionalPair(text);
    const auto minute = takeOptionalPair(text);
    const auto second = takeOptionalPair(text);
    const auto offset = offsetSeconds(text);
    if (!hour || !minute || !second || !offset || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    const std::int64_t days = daysFromCivil(*year, unsigned(*month), unsigned(*day));
    return days * 86400 + *hour * 3600 + *minute * 60 + *second - *offset;
}

} // namespace velmora
