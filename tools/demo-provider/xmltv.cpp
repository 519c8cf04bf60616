#include "xmltv.h"

#include "guide_lineup.h"
#include "xmltv_malformed.h"
#include "xmltv_writer.h"

#include <vector>

namespace demo {

namespace {

constexpr std::int64_t kSlotSeconds = 1800;
constexpr std::int64_t kDaySeconds = 86400;
// Enough to write the guide without growing the text: four programmes every five half hours, of
// about this many bytes each.
constexpr double kProgrammesPerDay = 48 * 4 / 5.0;
constexpr double kProgrammeBytes = 380;

// Programmes start on the half hours; of every four, the fourth lasts an hour.
std::int64_t lengthInSlots(std::int64_t slot)
{
    return slot % 5 == 3 ? 2 : 1;
}

std::int64_t slotOnAir(std::int64_t seconds)
{
    const std::int64_t slot = seconds / kSlotSeconds;
    return slot % 5 == 4 ? slot - 1 : slot;
}

struct ProgrammeTexts
{
    std::string title;
    std::string subTitle;
    std::string description;
};

ProgrammeTexts textsOf(const GuideChannel &channel, std::int64_t slot, std::int64_t slotAtStart)
{
    if (!channel.programmeTitle.empty())
        return {channel.programmeTitle, channel.programmeTitle, channel.programmeTitle};
    // Markup characters in every text, so the client's unescaping shows.
    if (channel.liveId == kEscapedTitleChannel && slot == slotAtStart)
        return {"Jornal & Notícias", "Edição <Extra>", "Manchetes do dia & entrevistas \"ao vivo\"."};
    return {"Programa " + std::to_string(slot) + " do " + channel.label,
            "Episódio " + std::to_string(slot % 100 + 1), "Ao vivo no " + channel.name + "."};
}

void writeProgramme(XmltvWriter &writer, const GuideChannel &channel, std::int64_t slot,
                    const ProgrammeTexts &texts)
{
    const std::int64_t start = slot * kSlotSeconds;
    writer.openProgramme(channel.id, start, start + lengthInSlots(slot) * kSlotSeconds,
                         channel.utcOffsetMinutes);
    writer.text("title", texts.title);
    writer.text("sub-title", texts.subTitle);
    writer.text("desc", texts.description);
    writer.text("category", channel.category);
    writer.episode(int(slot / 100 % 10), int(slot % 100));
    writer.closeProgramme();
}

// Writes the channel's programmes and gives the time the last one ends.
std::int64_t writeSchedule(XmltvWriter &writer, const GuideChannel &channel, std::int64_t now, int futureDays)
{
    const std::int64_t end = now + futureDays * kDaySeconds;
    const std::int64_t slotAtStart = slotOnAir(now);
    std::int64_t slot = slotOnAir(now - channel.pastDays * kDaySeconds);
    for (; slot * kSlotSeconds < end; slot += lengthInSlots(slot))
        writeProgramme(writer, channel, slot, textsOf(channel, slot, slotAtStart));
    return slot * kSlotSeconds;
}

size_t expectedBytes(const std::vector<GuideChannel> &lineup, int futureDays)
{
    double days = 0;
    for (const GuideChannel &channel : lineup)
        days += channel.pastDays + futureDays;
    return size_t(days * kProgrammesPerDay * kProgrammeBytes);
}

} // namespace

std::string xmltvGuide(const Options &options, const std::string &baseUrl, std::int64_t nowSeconds)
{
    const std::vector<GuideChannel> lineup = guideLineup(options, baseUrl);
    XmltvWriter writer(expectedBytes(lineup, options.guideDays));
    for (const GuideChannel &channel : lineup)
        writer.channel(channel.id, channel.name, channel.icon);
    const size_t middle = lineup.size() / 2;
    for (size_t i = 0; i < lineup.size(); ++i) {
        const std::int64_t end = writeSchedule(writer, lineup[i], nowSeconds, options.guideDays);
        // Halfway through, so the client must get past them to the good programmes that follow.
        if (options.malformedGuide && i == middle)
            writeBrokenProgrammes(writer, lineup[i].id, end);
    }
    return writer.finish();
}

} // namespace demo
