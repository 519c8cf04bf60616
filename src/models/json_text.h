#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace velmora {

// The text form of a JSON value as the records store it: integers as digits, reals as the shortest
// round-trip decimal with at least one digit after the point, booleans as words, strings unchanged,
// objects and arrays as their minified JSON text. Null gives no value.
[[nodiscard]] std::optional<QString> jsonText(simdjson::dom::element value);
[[nodiscard]] std::optional<QString> jsonText(const nlohmann::ordered_json &value);

// The text form of the first of the keys that is present and not null.
[[nodiscard]] std::optional<QString> firstText(simdjson::dom::object item,
                                               std::initializer_list<std::string_view> keys);
[[nodiscard]] std::optional<QString> firstText(const nlohmann::ordered_json &item,
                                               std::initializer_list<std::string_view> keys);

// The text form of a JSON number as ASCII bytes, so a record's text can be stored without building
// a string first.
class NumberDigits
{
public:
    // Decimal digits of an integer, without the locale lookups of QString::number.
    explicit NumberDigits(std::int64_t value);
    explicit NumberDigits(std::uint64_t value);
    // Shortest round-trip decimal of a real, "4.0" rather than "4".
    [[nodiscard]] static NumberDigits real(double value);

    [[nodiscard]] std::string_view bytes() const { return {m_buffer, m_size}; }
    [[nodiscard]] QString text() const;

private:
    NumberDigits() = default;

    char m_buffer[400];  // fixed notation of a real below 1e21 fits with room to spare
    size_t m_size{0};
};

[[nodiscard]] QString integerText(std::int64_t value);
[[nodiscard]] QString integerText(std::uint64_t value);

[[nodiscard]] QString realText(double value);

[[nodiscard]] inline QString utf8Text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Record fields into toJson forms: an absent text becomes null.
[[nodiscard]] inline nlohmann::ordered_json jsonValue(const QString &text)
{
    return text.toStdString();
}
[[nodiscard]] inline nlohmann::ordered_json jsonValue(const std::optional<QString> &text)
{
    return text ? jsonValue(*text) : nlohmann::ordered_json();
}

// Absent values print as null in the console forms of the records.
[[nodiscard]] inline QString textOrNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

} // namespace velmora
