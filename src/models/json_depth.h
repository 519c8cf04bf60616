#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string_view>

namespace velmora {

// Real provider answers and stored entries nest a handful of levels. Every reader refuses a text
// nested deeper than this as malformed, so nothing that reads, copies, prints or frees a JSON value
// recurses as deep as a hostile answer can nest ("[" repeated 200,000 times overflows any stack).
inline constexpr size_t maxJsonDepth = 64;

// A DOM parser that refuses, with DEPTH_ERROR, a document nesting more than `levels` arrays and
// objects inside each other. An empty array or object costs the parser no level, so one innermost
// empty container may come on top.
[[nodiscard]] simdjson::dom::parser depthLimitedParser(size_t levels = maxJsonDepth);

// Fails with DEPTH_ERROR for an on-demand array or object at `depth` (the document's own value is
// at depth 1) deeper than maxJsonDepth.
void checkJsonDepth(std::int32_t depth);

// Parses JSON text as nlohmann's parse does, failing with DEPTH_ERROR on text nested deeper than
// maxJsonDepth before any deeper value is built.
[[nodiscard]] nlohmann::ordered_json parseJsonText(std::string_view text);

} // namespace velmora
