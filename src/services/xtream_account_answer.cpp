/*
 * Turns the account answer into AccountDetails, leaving each unusable part unknown instead of
 * failing the whole. Numbers pass through wholeNumber, which accepts several JSON forms, and then
 * numberWithin, which applies the bounds. simdjson's get returns an error code, so a true result
 * means failure.
 */
#include "services/xtream_account_answer.h"

#include "models/json_depth.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

// The last date an expiry may name, 9999-12-31T23:59:59Z.
constexpr qint64 lastExpiry = 253402300799;
// Doubles hold every whole number up to here exactly.
constexpr double exactDoubles = 9007199254740992.0;

// Tries an integer, then a double, then text. 5 and 5.0 both give 5, 5.5 gives nothing, and the
// text " 12 " gives 12, but the text "5.0" gives nothing because toLongLong takes whole numbers
// only.
std::optional<qint64> wholeNumber(simdjson::dom::element value)
{
    int64_t number = 0;
    if (!value.get_int64().get(number))
        return number;
    double real = 0;
    // The range is tested before the cast, since converting a double that doesn't fit qint64 is
    // undefined.
    if (!value.get_double().get(real))
        return std::abs(real) <= exactDoubles && std::trunc(real) == real ? std::optional(qint64(real))
                                                                          : std::nullopt;
    std::string_view text;
    if (value.get_string().get(text))
        return std::nullopt;
    bool ok = false;
    number = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toLongLong(&ok);
    return ok ? std::optional(qint64(number)) : std::nullopt;
}

// Both bounds are inclusive, and a number outside them is dropped, not clamped.
std::optional<qint64> numberWithin(simdjson::dom::object info, std::string_view key, qint64 low, qint64 high)
{
    simdjson::dom::element value;
    if (info.at_key(key).get(value))
        return std::nullopt;
    const std::optional<qint64> number = wholeNumber(value);
    return number && *number >= low && *number <= high ? number : std::nullopt;
}

std::optional<int> count(simdjson::dom::object info, std::string_view key)
{
    // The upper bound also makes the narrowing to int lossless.
    const std::optional<qint64> number = numberWithin(info, key, 0, maxAccountConnections);
    return number ? std::optional(int(*number)) : std::nullopt;
}

// One line of at most accountStatusLength characters, never cut inside a character.
QString statusOf(simdjson::dom::object info)
{
    std::string_view text;
    if (info.at_key("status").get_string().get(text))
        return {};
    // simplified turns line breaks and runs of white space into single spaces. If the 40th UTF-16
    // unit is the first half of a surrogate pair, the cut falls at 39 so the pair isn't split.
    QString status = QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
    if (status.size() > accountStatusLength)
        status.truncate(accountStatusLength - (status.at(accountStatusLength - 1).isHighSurrogate() ? 1 : 0));
    return status;
}

} // namespace

std::optional<AccountDetails> readAccountDetails(const QByteArray &utf8)
{
    // The parser owns the parsed document, so it must outlive info.
    simdjson::dom::parser parser = depthLimitedParser();
    simdjson::dom::object info;
    // An error in parsing or lookup carries through the chain to this one check.
    if (parser.parse(utf8.constData(), size_t(utf8.size())).at_key("user_info").get_object().get(info))
        return std::nullopt;
    // A zero date is no date (panels write it for an account without an end).
    const std::optional<qint64> expiry = numberWithin(info, "exp_date", 1, lastExpiry);
    return AccountDetails(statusOf(info),
                          expiry ? std::optional(QDateTime::fromSecsSinceEpoch(*expiry)) : std::nullopt,
                          count(info, "active_cons"), count(info, "max_connections"));
}

} // namespace velmora
