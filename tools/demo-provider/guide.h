#pragma once

#include "options.h"

#include <cstdint>
#include <string>

namespace demo {

// Live channels whose short guide takes an unusual form; every other channel answers the usual
// {"epg_listings":[...]} object.
enum SpecialGuide : int
{
    kBareArrayGuideChannel = 2,   // the listings as a bare JSON array
    kControlCharGuideChannel = 3, // a stray control character inside a string
    kNoGuideChannel = 4,          // an empty list
    kUntitledGuideChannel = 5,    // only "Programa sem título" titles
};

// The get_short_epg answer: 30-minute programmes from the one on air now onwards, at most limit of
// them; titles and descriptions are base64 of UTF-8, as providers send them. An unknown channel
// gets an empty list. The first channel's programmes take the options' first name, if any.
std::string shortGuideBody(const Options &options, int channelId, bool knownChannel, int limit,
                           std::int64_t nowSeconds);

} // namespace demo
