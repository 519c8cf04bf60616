#pragma once

#include "options.h"

#include <cstdint>
#include <string>

namespace demo {

// Live channels the XMLTV guide treats specially.
enum SpecialXmltvChannel : int
{
    kEscapedTitleChannel = 1,     // its programme on air at start is "Jornal & Notícias"
    kNameMatchedGuideChannel = 7, // listed as "outro7.br", without an epg_channel_id: matched by name only
};

// The whole XMLTV guide, from before nowSeconds (a day, or the archive's length) to the guide's days
// after it. Programmes are named by the half hour they start in, counted from the epoch:
// "Programa {slot} do Canal 3".
std::string xmltvGuide(const Options &options, const std::string &baseUrl, std::int64_t nowSeconds);

} // namespace demo
