#pragma once

#include "core/failure.h"
#include "models/text_arena.h"

#include <cstdint>
#include <optional>
#include <simdjson.h>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

// Throws a Failure carrying simdjson's message; out of line, so the checks below stay small enough
// to inline into the per-member loops.
[[noreturn]] void failJson(simdjson::error_code error);

// The value of a simdjson result, or a Failure carrying simdjson's message.
template<typename T>
T checkedJson(simdjson::simdjson_result<T> result)
{
    T value;
    if (const auto error = std::move(result).get(value)) [[unlikely]]
        failJson(error);
    return value;
}

// The same in place, for the per-member loops: copying an on-demand member out of its result
// just after simdjson wrote it stalls the processor on every member.
template<typename T>
T &checkedJsonRef(simdjson::simdjson_result<T> &result)
{
    if (const auto error = result.error()) [[unlikely]]
        failJson(error);
    return result.value_unsafe();
}

// One member value of a provider item, kept as parsed until a record's rule takes its text: most
// members of an item are never shown, and a fallback key only counts when the first one is missing.
class JsonField
{
public:
    [[nodiscard]] static JsonField fromDom(simdjson::dom::element value);
    // Reads the value from the text (it must be valid JSON, as a whole-document parse would demand).
    [[nodiscard]] static JsonField read(simdjson::ondemand::value &value);
    // Checks a value nobody reads, so a malformed item fails the list as a whole-document parse does.
    static void skip(simdjson::ondemand::value &value);

    [[nodiscard]] bool isNull() const { return m_kind == Kind::Null; }
    // Adds the text form of the value (see jsonText) to texts; a text many records repeat is stored
    // once when shared.
    [[nodiscard]] TextRef storeIn(TextArena &texts, bool shared = false) const;
    // The value as a whole number: a JSON integer, or a text of decimal digits ("3"), as providers
    // send counts either way; nothing for anything else.
    [[nodiscard]] std::optional<std::int64_t> wholeNumber() const;

private:
    enum class Kind : std::uint8_t { Null, String, Int64, UInt64, Double, True, False, Composite, CompositeText };

    Kind m_kind{Kind::Null};
    union {
        std::int64_t m_int64{0};
        std::uint64_t m_uint64;
        double m_double;
    };
    std::string_view m_string;            // String: the unescaped bytes, owned by the parser or the input;
                                          // CompositeText: the object or array as written in the input
    std::int32_t m_levelsLeft{0};         // CompositeText: how deep it may nest
    simdjson::dom::element m_composite;   // Composite: an object or array, written out when stored
};

// Whether bytes of a key or string token hold a backslash. They must lie in a padded answer: whole
// 16-byte blocks are read past their end (most keys and texts of a list item take one or two).
[[nodiscard]] inline bool holdsBackslash(std::string_view bytes)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    for (size_t at = 0; at < bytes.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data() + at));
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, backslash)));
        if (bytes.size() - at < 16)
            found &= (1u << (bytes.size() - at)) - 1;
        if (found != 0)
            return true;
    }
    return false;
#else
    return bytes.find('\\') != std::string_view::npos;
#endif
}

// The key of an on-demand object member as written, escapes unresolved: equal to a plain key
// exactly when the unescaped key is. Inline: every member of a list's items passes here.
[[nodiscard]] inline std::string_view rawMemberKey(simdjson::ondemand::field &member)
{
    // The key's closing quote is the last one before the value's token ("key" : value).
    const char *start = member.key().raw();
    const char *end = member.value().raw_json_token().data();
    while (*--end != '"') {
    }
    return {start, size_t(end - start)};
}

// The key unescaped (without a copy when it holds no escape).
[[nodiscard]] std::string_view memberKey(simdjson::ondemand::field &member);

} // namespace velmora
