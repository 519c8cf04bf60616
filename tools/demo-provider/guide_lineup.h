#pragma once

#include "options.h"

#include <string>
#include <vector>

namespace demo {

// One channel of the XMLTV guide.
struct GuideChannel
{
    int liveId = 0; // the catalogue's live channel it describes; 0 for a guide-only channel
    std::string id;
    std::string name;
    std::string icon;  // empty for a guide-only channel
    std::string label; // what its programme titles name it by: "Canal 3", "Canal Extra 2"
    std::string category;
    std::string programmeTitle; // when set, the title and description of every programme
    int pastDays = 1;
    int utcOffsetMinutes = 0; // its times are written as local times of this offset
};

// The channels the XMLTV guide lists, in order: the live channels, guide-only extras up to the
// guide's channel count, then one channel no live channel matches.
std::vector<GuideChannel> guideLineup(const Options &options, const std::string &baseUrl);

} // namespace demo
