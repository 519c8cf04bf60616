#include "models/json_text.h"

#include <charconv>
#include <cmath>

namespace velmora {

NumberDigits::NumberDigits(std::int64_t value)
{
    m_size = size_t(std::to_chars(m_buffer, m_buffer + sizeof m_buffer, value).ptr - m_buffer);
}

NumberDigits::NumberDigits(std::uint64_t value)
{
    m_size = size_t(std::to_chars(m_buffer, m_buffer + sizeof m_buffer, value).ptr - m_buffer);
}

NumberDigits NumberDigits::real(double value)
{
    NumberDigits digits;
    const double magnitude = std::fabs(value);
    // Plain digits in the range where they stay readable, exponent form outside it.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    char *const end = digits.m_buffer + sizeof digits.m_buffer - 2;  // room for ".0"
    char *last = plain ? std::to_chars(digits.m_buffer, end, value, std::chars_format::fixed).ptr
                       : std::to_chars(digits.m_buffer, end, value).ptr;
    if (std::isfinite(value) && std::string_view(digits.m_buffer, size_t(last - digits.m_buffer)).find_first_of(".e")
                                    == std::string_view::npos) {
        *last++ = '.';
        *last++ = '0';
    }
    digits.m_size = size_t(last - digits.m_buffer);
    return digits;
}

QString NumberDigits::text() const
{
    return QString::fromLatin1(m_buffer, qsizetype(m_size));
}

QString integerText(std::int64_t value)
{
    return NumberDigits(value).text();
}

QString integerText(std::uint64_t value)
{
    return NumberDigits(value).text();
}

QString realText(double value)
{
    return NumberDigits::real(value).text();
}

std::optional<QString> jsonText(simdjson::dom::element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::NULL_VALUE:
        return std::nullopt;
    case element_type::STRING:
        return utf8Text(value.get_string().value_unsafe());
    case element_type::INT64:
        return integerText(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return integerText(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return realText(value.get_double().value_unsafe());
    case element_type::BOOL:
        return value.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case element_type::ARRAY:
    case element_type::OBJECT:
        return QString::fromStdString(simdjson::minify(value));
    }
    return std::nullopt;
}

std::optional<QString> jsonText(const nlohmann::ordered_json &value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::discarded:
        return std::nullopt;
    case nlohmann::ordered_json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case nlohmann::ordered_json::value_t::number_integer:
        return integerText(value.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return integerText(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return realText(value.get<double>());
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString::fromStdString(value.dump());
    }
}

std::optional<QString> firstText(simdjson::dom::object item, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        simdjson::dom::element value;
        if (item.at_key(key).get(value) == simdjson::SUCCESS && !value.is_null())
            return jsonText(value);
    }
    return std::nullopt;
}

std::optional<QString> firstText(const nlohmann::ordered_json &item, std::initializer_list<std::string_view> keys)
{
    if (!item.is_object())
        return std::nullopt;
    for (const std::string_view key : keys) {
        const auto found = item.find(key);
        if (found != item.end() && !found->is_null())
            return jsonText(*found);
    }
    return std::nullopt;
}

} // namespace velmora
