/*
 * Collects programme records and texts into a read-only guide that can be searched by channel. In
 * the Builder, addChannel and addProgramme both reach a channel through channelIndex and ask fits
 * before storing; finish then sorts, completes and compacts the programmes and hands the parts to
 * over. Stored parts enter through fromParts, which copies them, or inPlace, which keeps the views
 * it is given. Each of these routes ends in index, which must run after the channels and texts are
 * set, because it reads them and uses the same lookups as findChannel. The views in a guide depend
 * on m_holder keeping their memory alive.
 */
#include "models/full_guide.h"

#include "core/failure.h"
#include "models/lower_case.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

// A programme whose stop is not given lasts until the next one, or an hour when it is the last.
constexpr std::int64_t unknownLength = 3600;

// Records hold times in 32 bits, so larger values cannot be kept. Zero is excluded because a stop
// of 0 means unknown.
bool isStored(std::int64_t seconds)
{
    return seconds > 0 && seconds <= std::numeric_limits<std::uint32_t>::max();
}

// At most limit bytes, cut before a UTF-8 continuation byte so no character is split.
std::string_view clipped(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    // text[end] is readable because the text is longer than limit. With a limit of 256 and a
    // two-byte character at bytes 255 and 256, byte 256 is a continuation byte, so the cut moves
    // back to 255 and drops the whole character.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The form ids and names are compared in: as far as a guide keeps them, lower-cased, in scratch.
std::string_view channelKey(std::string_view text, std::string &scratch)
{
    scratch.clear();
    // Cutting before lower-casing treats a sought text as the builder treated the stored one, so
    // an overlong name still finds its cut copy. The result points into scratch and lasts only
    // until scratch changes.
    appendLowerCased(scratch, clipped(text, FullGuide::Builder::longestName));
    return scratch;
}

// Calls visit(name) for each non-empty line of the display names.
template<typename Visit>
void forEachName(std::string_view names, Visit visit)
{
    while (!names.empty()) {
        // Without a newline, find gives npos and the minimum takes the rest of the text. The
        // removal below is capped for the same reason: "A\n\nB" visits "A", skips the empty line,
        // then visits "B" and ends with nothing left.
        const size_t end = std::min(names.find('\n'), names.size());
        if (end > 0)
            visit(names.substr(0, end));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
}

// The display names, a line each, every one cut at the longest name kept.
std::string clippedNames(std::string_view names)
{
    std::string kept;
    forEachName(names, [&kept](std::string_view name) {
        kept.append(kept.empty() ? "" : "\n").append(clipped(name, FullGuide::Builder::longestName));
    });
    return kept;
}

// Channels sort by their number in the channel table, not by id or name. finish depends on this
// grouping to describe a channel's programmes with one first and count.
bool startsBefore(const FullGuide::Programme &left, const FullGuide::Programme &right)
{
    return left.channel != right.channel ? left.channel < right.channel : left.start < right.start;
}

// Puts the programmes in channel and time order, keeping the order of equal starts.
void sortByChannelAndStart(MappedVector<FullGuide::Programme> &programmes)
{
    FullGuide::Programme *first = programmes.data();
    FullGuide::Programme *last = first + programmes.size();
    if (std::is_sorted(first, last, startsBefore))
        return;  // the usual case: a guide lists each channel's programmes together, in order
    std::stable_sort(first, last, startsBefore);
}

// The channel of index under text's key that has(channel, key, scratch) confirms; none for no text.
template<typename Has>
std::optional<std::uint32_t> findByKey(const KeyIndex &index, std::string_view text, Has has)
{
    if (text.empty())
        return std::nullopt;
    // Two buffers are needed: key holds the sought text during the whole search, while scratch is
    // overwritten for each name or id compared with it.
    std::string key;
    std::string scratch;
    (void)channelKey(text, key);
    return index.find(key, [&](std::uint32_t channel) { return has(channel, key, scratch); });
}

} // namespace

qsizetype FullGuide::findChannel(std::string_view id, std::string_view name) const
{
    // An id match wins even if another channel carries the given name; the name is tried only when
    // the id finds nothing.
    if (const auto channel = channelWithId(id))
        return qsizetype(*channel);
    if (const auto channel = channelWithName(name))
        return qsizetype(*channel);
    return -1;
}

std::optional<std::uint32_t> FullGuide::channelWithId(std::string_view id) const
{
    return findByKey(m_byId, id, [this](std::uint32_t channel, std::string_view key, std::string &scratch) {
        return channelKey(channelId(channel), scratch) == key;
    });
}

std::optional<std::uint32_t> FullGuide::channelWithName(std::string_view name) const
{
    return findByKey(m_byName, name, [this](std::uint32_t channel, std::string_view key, std::string &scratch) {
        bool named = false;
        // Each line is compared whole, so part of a display name does not match. Once one line has
        // matched, the rest are no longer lower-cased.
        forEachName(channelNames(channel),
                    [&](std::string_view other) { named = named || channelKey(other, scratch) == key; });
        return named;
    });
}

std::span<const FullGuide::Programme> FullGuide::programmesOf(qsizetype channel) const
{
    // The channel must be a valid index, so a caller has to rule out the -1 of findChannel first.
    const Channel &stored = m_channels[size_t(channel)];
    return {m_programmes.data() + stored.first, stored.count};
}

GuideProgramme FullGuide::programme(const Programme &record) const
{
    const char *at = textsOf(record);
    // Each call moves at past the text it read, so the calls below must follow the order in which
    // addProgramme stores the texts. Swapping two of them would cut the texts at the wrong places.
    const auto next = [&at](size_t size) {
        const QString text = QString::fromUtf8(at, qsizetype(size));
        at += size;
        return text;
    };
    GuideProgramme shown{record.start, record.stop, {}, {}, {}, {}, {}};
    shown.title = next(record.titleSize);
    shown.subTitle = next(record.subTitleSize);
    shown.description = next(record.descriptionSize);
    shown.category = next(record.categorySize);
    shown.episode = next(record.episodeSize);
    return shown;
}

size_t FullGuide::storageBytes() const
{
    // The two key indexes are not counted.
    return m_texts.size() + m_programmes.size_bytes() + m_channels.size_bytes();
}

// The first channel with an id or a name keeps it, as the lookups find them.
void FullGuide::index()
{
    m_byId.clear();
    m_byName.clear();
    std::string key;
    for (std::uint32_t channel = 0; channel < m_channels.size(); ++channel) {
        const std::string_view id = channelId(channel);
        // The lookup searches the index while it is being filled, so it sees earlier channels
        // only. If channels 0 and 3 have ids "Abc" and "ABC", both give the same key and channel 3
        // is not added.
        if (!id.empty() && !channelWithId(id))
            m_byId.add(channelKey(id, key), channel);
        forEachName(channelNames(channel), [&](std::string_view name) {
            if (!channelWithName(name))
                m_byName.add(channelKey(name, key), channel);
        });
    }
}

void FullGuide::checkChannels(std::span<const Channel> channels, size_t programmeCount, size_t textBytes)
{
    // The sum is made in 64 bits because it could wrap in 32: offset 4294967290 plus size 10 would
    // become 4 and pass as a valid range.
    const auto fits = [textBytes](TextRef ref) { return ref.isAbsent() || std::uint64_t(ref.offset) + ref.size <= textBytes; };
    for (const Channel &channel : channels) {
        if (!fits(channel.id) || !fits(channel.names) || std::uint64_t(channel.first) + channel.count > programmeCount)
            throw Failure(QStringLiteral("Guia guardado inválido"));
    }
}

void FullGuide::checkProgrammes(std::span<const Programme> programmes, size_t channelCount, size_t textBytes)
{
    for (const Programme &record : programmes) {
        // The five texts lie end to end, so checking their total from the title's offset covers
        // them all. The 64-bit total also keeps the sum with record.texts from wrapping.
        const std::uint64_t size = std::uint64_t(record.titleSize) + record.subTitleSize + record.descriptionSize
            + record.categorySize + record.episodeSize;
        if (record.channel >= channelCount || record.texts + size > textBytes)
            throw Failure(QStringLiteral("Guia guardado inválido"));
    }
}

FullGuide FullGuide::over(std::shared_ptr<const Built> built)
{
    FullGuide guide;
    guide.m_channels = built->channels;
    guide.m_programmes = {built->programmes.data(), built->programmes.size()};
    guide.m_texts = built->texts.view({0, std::uint32_t(built->texts.size())});
    // The views above point into the parts owned by built. Moving the shared pointer leaves those
    // parts where they are and makes the guide their owner.
    guide.m_holder = std::move(built);
    guide.index();
    return guide;
}

FullGuide FullGuide::fromParts(std::span<const Channel> channels, std::span<const Programme> programmes,
                               std::string_view texts)
{
    // Both checks come before the copy, so parts that do not fit together throw before storage is
    // allocated for them.
    checkChannels(channels, programmes.size(), texts.size());
    checkProgrammes(programmes, channels.size(), texts.size());
    auto built = std::make_shared<Built>();
    built->channels.assign(channels.begin(), channels.end());
    built->programmes.append(programmes.data(), programmes.size());
    // The texts go in as one piece, which keeps the offsets in the channel and programme records
    // meaningful.
    built->texts.reserve(texts.size());
    (void)built->texts.add(texts);
    return over(std::move(built));
}

FullGuide FullGuide::inPlace(std::span<const Channel> channels, std::span<const Programme> programmes,
                             std::string_view texts, std::shared_ptr<const void> holder)
{
    // This must precede index(), which reads the id and names of every channel through their
    // offsets.
    checkChannels(channels, programmes.size(), texts.size());
    FullGuide guide;
    guide.m_channels = channels;
    guide.m_programmes = programmes;
    guide.m_texts = texts;
    guide.m_holder = std::move(holder);
    guide.index();
    return guide;
}

bool FullGuide::Builder::fits(size_t bytes)
{
    const std::uint64_t stored = m_parts.texts.size() + m_parts.programmes.size() * sizeof(Programme)
        + m_parts.channels.size() * sizeof(Channel);
    // Once set, m_full stays set. With 90 of 100 bytes used, a request for 20 sets it, and a later
    // request for 5 is refused too, so no small item slips in after a gap. Reaching the limit
    // exactly is still allowed.
    m_full = m_full || stored + bytes > m_maxStoredBytes;
    return !m_full;
}

// The channel with this id (cut as it is kept), added when it is new and still fits.
std::optional<std::uint32_t> FullGuide::Builder::channelIndex(std::string_view id)
{
    id = clipped(id, longestName);
    const auto idOf = [this](std::uint32_t channel) { return m_parts.texts.view(m_parts.channels[channel].id); };
    // Ids are compared here with their case, unlike in the finished guide: "Abc" and "abc" become
    // two channels, and index() lets the first one answer lookups.
    if (m_lastIndex && idOf(*m_lastIndex) == id)
        return m_lastIndex;
    auto found = m_channelsById.find(id, [&](std::uint32_t channel) { return idOf(channel) == id; });
    if (!found && fits(sizeof(Channel) + id.size())) {
        // The new channel's number is its position in the table, so it is taken before push_back.
        // Names stay absent, which lets a later addChannel fill in a channel first met through a
        // programme.
        found = std::uint32_t(m_parts.channels.size());
        m_channelsById.add(id, *found);
        m_parts.channels.push_back({m_parts.texts.add(id), {}, 0, 0});
    }
    if (found)
        m_lastIndex = found;
    return found;
}

void FullGuide::Builder::addChannel(std::string_view id, std::string_view names)
{
    const auto index = channelIndex(id);
    if (!index || !m_parts.channels[*index].names.isAbsent())  // a channel listed twice keeps its first names
        return;
    const std::string kept = clippedNames(names);
    // If the names do not fit, the channel stays without them and can still be found by id.
    if (fits(kept.size()))
        m_parts.channels[*index].names = m_parts.texts.add(kept);
}

bool FullGuide::Builder::addProgramme(std::string_view channelId, std::int64_t start, std::int64_t stop,
                                      const ProgrammeTexts &texts)
{
    const bool stopKnown = stop != 0;
    if (!isStored(start) || (stopKnown && (!isStored(stop) || stop <= start)))
        return false;
    // This comes before channelIndex so that a programme too old to keep does not create a
    // channel. One with an unknown stop passes here and is judged in finish.
    if (stopKnown && stop < m_keepEndedAfter)
        return true;
    const std::string_view title = clipped(texts.title, longestTitle);
    const std::string_view subTitle = clipped(texts.subTitle, longestShortText);
    const std::string_view description = clipped(texts.description, longestDescription);
    const std::string_view category = clipped(texts.category, longestShortText);
    const std::string_view episode = clipped(texts.episode, longestShortText);
    const auto channel = channelIndex(channelId);
    const size_t textBytes = title.size() + subTitle.size() + description.size() + category.size() + episode.size();
    // A programme is stored whole or not at all: its record and all its texts are measured
    // together. A channel just added for it remains even when the programme is refused.
    if (!channel || !fits(sizeof(Programme) + textBytes)) {
        ++m_programmesNotKept;
        return true;
    }
    TextArena &arena = m_parts.texts;
    const TextRef first = arena.add(title);
    (void)arena.add(subTitle);
    (void)arena.add(description);
    (void)arena.add(category);
    (void)arena.add(episode);
    // Only the title's offset is kept; the sizes locate the other texts. The sizes are listed in
    // the record's field order, with the description last, although its text lies third. The
    // length limits keep the four short sizes within 16 bits.
    m_parts.programmes.push_back({std::uint32_t(start), std::uint32_t(stop), *channel, first.offset,
                                  std::uint16_t(title.size()), std::uint16_t(subTitle.size()),
                                  std::uint16_t(category.size()), std::uint16_t(episode.size()),
                                  std::uint32_t(description.size())});
    return true;
}

FullGuide FullGuide::Builder::finish()
{
    MappedVector<Programme> &programmes = m_parts.programmes;
    sortByChannelAndStart(programmes);
    Programme *all = programmes.data();
    size_t kept = 0;
    for (size_t at = 0; at < programmes.size(); ++at) {
        Programme record = all[at];
        const bool nextOfChannel = at + 1 < programmes.size() && all[at + 1].channel == record.channel;
        // An unknown stop becomes the next start: starts of 1000 and 1600 give the first a stop of
        // 1600. If the next programme starts at the same second or belongs to another channel,
        // 1000 gets 4600 instead.
        if (record.stop == 0)
            record.stop = nextOfChannel && all[at + 1].start > record.start ? all[at + 1].start
                                                                              : std::uint32_t(record.start + unknownLength);
        // Of programmes with the same channel and start, the first one kept wins. The comparison
        // is with the last kept record, so one dropped for its age does not block a later one that
        // ends in time.
        const bool repeat = kept > 0 && all[kept - 1].channel == record.channel && all[kept - 1].start == record.start;
        if (repeat || std::int64_t(record.stop) < m_keepEndedAfter)
            continue;
        Channel &channel = m_parts.channels[record.channel];
        // Kept records of a channel are adjacent after the sort, so the position of its first one
        // and a count describe them all.
        if (channel.count == 0)
            channel.first = std::uint32_t(kept);
        ++channel.count;
        // kept never runs ahead of at, so compacting in place leaves all[at + 1] untouched for the
        // next stop to be worked out.
        all[kept++] = record;
    }
    programmes.truncate(kept);
    programmes.shrinkToFit();
    m_parts.texts.squeeze();
    // Both refer to channels in the parts that are moved out below, so neither may outlast them.
    m_channelsById.clear();
    m_lastIndex.reset();
    return over(std::make_shared<const Built>(std::move(m_parts)));
}

} // namespace velmora
