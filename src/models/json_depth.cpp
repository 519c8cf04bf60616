#include "models/json_depth.h"

#include "models/json_field.h"

namespace velmora {

simdjson::dom::parser depthLimitedParser(size_t levels)
{
    simdjson::dom::parser parser;
    // simdjson counts the document itself as one level of depth; the parser keeps the limit
    // when it grows for a longer text.
    if (const auto error = parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, levels + 1))
        failJson(error);
    return parser;
}

void checkJsonDepth(std::int32_t depth)
{
    if (depth > std::int32_t(maxJsonDepth)) [[unlikely]]
        failJson(simdjson::DEPTH_ERROR);
}

nlohmann::ordered_json parseJsonText(std::string_view text)
{
    using Json = nlohmann::ordered_json;
    // The callback sees each array or object start with the number of containers around it, and
    // stops the parse before the value would open one level too many.
    const Json::parser_callback_t refuseDeepNesting = [](int depth, Json::parse_event_t event, Json &) {
        const bool opens =
            event == Json::parse_event_t::array_start || event == Json::parse_event_t::object_start;
        if (opens && depth >= int(maxJsonDepth))
            failJson(simdjson::DEPTH_ERROR);
        return true;
    };
    return Json::parse(text, refuseDeepNesting);
}

} // namespace velmora
