#include "models/json_field.h"

#include "models/json_depth.h"
#include "models/json_text.h"

#include <charconv>

namespace velmora {

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes of a string value: straight from the input when it holds no escape, else unescaped
// by simdjson (which also checks the escapes).
std::string_view stringOf(simdjson::ondemand::value &value)
{
    // The token runs from the opening quote to the next structural character, so it ends with the
    // closing quote and white space; without a backslash no quote can stand inside it.
    std::string_view token = value.raw_json_token();
    while (!token.empty() && isJsonSpace(token.back()))
        token.remove_suffix(1);
    if (token.size() >= 2 && token.back() == '"') {
        const std::string_view content = token.substr(1, token.size() - 2);
        if (!holdsBackslash(content))
            return content;
    }
    return checkedJson(value.get_string());
}

// An object or array as the DOM writes it, so its text form matches a whole-document parse. The
// value may nest only the levels its answer has left above it.
std::string minifiedComposite(std::string_view json, std::int32_t levelsLeft)
{
    simdjson::dom::parser parser = depthLimitedParser(size_t(levelsLeft));
    return simdjson::minify(checkedJson(parser.parse(json.data(), json.size())));
}

} // namespace

void failJson(simdjson::error_code error)
{
    throw Failure(QString::fromUtf8(simdjson::error_message(error)));
}

JsonField JsonField::fromDom(simdjson::dom::element value)
{
    using simdjson::dom::element_type;
    JsonField field;
    switch (value.type()) {
    case element_type::NULL_VALUE:
        break;
    case element_type::STRING:
        field.m_kind = Kind::String;
        field.m_string = value.get_string().value_unsafe();
        break;
    case element_type::INT64:
        field.m_kind = Kind::Int64;
        field.m_int64 = value.get_int64().value_unsafe();
        break;
    case element_type::UINT64:
        field.m_kind = Kind::UInt64;
        field.m_uint64 = value.get_uint64().value_unsafe();
        break;
    case element_type::DOUBLE:
        field.m_kind = Kind::Double;
        field.m_double = value.get_double().value_unsafe();
        break;
    case element_type::BOOL:
        field.m_kind = value.get_bool().value_unsafe() ? Kind::True : Kind::False;
        break;
    case element_type::ARRAY:
    case element_type::OBJECT:
        field.m_kind = Kind::Composite;
        field.m_composite = value;
        break;
    }
    return field;
}

JsonField JsonField::read(simdjson::ondemand::value &value)
{
    using simdjson::ondemand::json_type;
    using simdjson::ondemand::number_type;
    JsonField field;
    const json_type type = checkedJson(value.type());
    switch (type) {
    case json_type::string:
        field.m_kind = Kind::String;
        field.m_string = stringOf(value);
        break;
    case json_type::number: {
        simdjson::ondemand::number number = checkedJson(value.get_number());
        switch (number.get_number_type()) {
        case number_type::signed_integer:
            field.m_kind = Kind::Int64;
            field.m_int64 = number.get_int64();
            break;
        case number_type::unsigned_integer:
            field.m_kind = Kind::UInt64;
            field.m_uint64 = number.get_uint64();
            break;
        case number_type::floating_point_number:
            field.m_kind = Kind::Double;
            field.m_double = number.get_double();
            break;
        }
        break;
    }
    case json_type::boolean:
        field.m_kind = checkedJson(value.get_bool()) ? Kind::True : Kind::False;
        break;
    case json_type::null:
        if (!checkedJson(value.is_null()))
            failJson(simdjson::N_ATOM_ERROR);
        break;
    case json_type::object:
    case json_type::array: {
        const std::int32_t depth = value.current_depth();
        checkJsonDepth(depth);
        field.m_kind = Kind::CompositeText;
        field.m_levelsLeft = std::int32_t(maxJsonDepth) + 1 - depth;
        field.m_string = type == json_type::object ? checkedJson(checkedJson(value.get_object()).raw_json())
                                                   : checkedJson(checkedJson(value.get_array()).raw_json());
        break;
    }
    }
    return field;
}

void JsonField::skip(simdjson::ondemand::value &value)
{
    using simdjson::ondemand::json_type;
    switch (checkedJson(value.type())) {
    case json_type::object:
        checkJsonDepth(value.current_depth());
        for (auto member : checkedJson(value.get_object())) {
            simdjson::ondemand::field field = checkedJson(std::move(member));
            (void)memberKey(field);
            skip(field.value());
        }
        break;
    case json_type::array:
        checkJsonDepth(value.current_depth());
        for (auto element : checkedJson(value.get_array())) {
            simdjson::ondemand::value item = checkedJson(std::move(element));
            skip(item);
        }
        break;
    case json_type::string:
        (void)stringOf(value);
        break;
    default:
        (void)read(value);
        break;
    }
}

TextRef JsonField::storeIn(TextArena &texts, bool shared) const
{
    const auto add = [&texts, shared](std::string_view bytes) { return shared ? texts.addShared(bytes) : texts.add(bytes); };
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::String:
        return add(m_string);
    case Kind::Int64:
        return add(NumberDigits(m_int64).bytes());
    case Kind::UInt64:
        return add(NumberDigits(m_uint64).bytes());
    case Kind::Double:
        return add(NumberDigits::real(m_double).bytes());
    case Kind::True:
        return texts.add("true");
    case Kind::False:
        return texts.add("false");
    case Kind::Composite:
        return texts.add(simdjson::minify(m_composite));
    case Kind::CompositeText:
        return texts.add(minifiedComposite(m_string, m_levelsLeft));
    }
    return {};
}

std::optional<std::int64_t> JsonField::wholeNumber() const
{
    switch (m_kind) {
    case Kind::Int64:
        return m_int64;
    case Kind::UInt64:
        return m_uint64 <= std::uint64_t(INT64_MAX) ? std::optional(std::int64_t(m_uint64)) : std::nullopt;
    case Kind::String: {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(m_string.data(), m_string.data() + m_string.size(), value);
        return error == std::errc() && end == m_string.data() + m_string.size() ? std::optional(value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::string_view memberKey(simdjson::ondemand::field &member)
{
    const std::string_view raw = rawMemberKey(member);
    return holdsBackslash(raw) ? checkedJson(member.unescaped_key()) : raw;
}

} // namespace velmora
