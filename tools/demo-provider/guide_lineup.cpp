#include "guide_lineup.h"

#include "catalogue.h"
#include "catalogue_data.h"
#include "xmltv.h"

#include <algorithm>

namespace demo {

namespace {

// Every fifth channel writes its times in Brasília time, so clients must apply the offsets.
constexpr int kLocalTimeOffsetMinutes = -180;

int offsetFor(int number)
{
    return number % 5 == 0 ? kLocalTimeOffsetMinutes : 0;
}

const std::string &categoryFor(int index)
{
    const auto &table = names::liveCategories();
    return table[size_t(index) % table.size()].name;
}

GuideChannel liveChannel(const Options &options, int index, const std::string &baseUrl)
{
    const int id = index + 1;
    GuideChannel channel;
    channel.liveId = id;
    // This one is found only by its name: its guide id matches nothing in the catalogue.
    channel.id = id == kNameMatchedGuideChannel ? "outro" + std::to_string(id) + ".br" : epgChannelId(id);
    channel.name = channelName(options, index);
    channel.icon = channelLogoUrl(baseUrl, id);
    channel.label = "Canal " + std::to_string(id);
    channel.category = categoryFor(index);
    channel.programmeTitle = options.nameOf(index, "");
    // The guide reaches back as far as the archive does.
    channel.pastDays = channelHasArchive(id) ? kArchiveDays : 1;
    channel.utcOffsetMinutes = offsetFor(id);
    return channel;
}

GuideChannel guideOnlyChannel(std::string id, std::string name, int number)
{
    GuideChannel channel;
    channel.id = std::move(id);
    channel.name = name;
    channel.label = std::move(name);
    channel.category = categoryFor(number);
    channel.utcOffsetMinutes = offsetFor(number);
    return channel;
}

} // namespace

std::vector<GuideChannel> guideLineup(const Options &options, const std::string &baseUrl)
{
    const int live = std::min(options.channels, options.guideChannels);
    std::vector<GuideChannel> lineup;
    lineup.reserve(size_t(std::max(options.channels, options.guideChannels)) + 1);
    for (int i = 0; i < live; ++i)
        lineup.push_back(liveChannel(options, i, baseUrl));
    for (int k = 1; k <= options.guideChannels - live; ++k)
        lineup.push_back(
            guideOnlyChannel("extra" + std::to_string(k) + ".br", "Canal Extra " + std::to_string(k), k));
    // Programmes for a channel the client does not have, which it must skip.
    lineup.push_back(guideOnlyChannel("desconhecido.br", "Canal Desconhecido", 1));
    return lineup;
}

} // namespace demo
