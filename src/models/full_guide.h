#pragma once

#include "models/key_index.h"
#include "models/mapped_vector.h"
#include "models/text_arena.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One programme of a full guide, as the views show it.
struct GuideProgramme
{
    std::int64_t start{0};  // seconds since the epoch (UTC)
    std::int64_t stop{0};
    QString title;
    QString subTitle;
    QString description;
    QString category;
    QString episode;
};

// A whole programme guide (XMLTV): its channels and each channel's programmes in time order. A guide
// of 5,000 channels over a week holds about a million programmes, so a programme is a 28-byte record
// whose texts lie one after another in one arena. The guide reads its parts where they lie: in the
// memory a builder filled, or in place in a mapped file of the disk cache, where only the pages read
// are resident and the kernel may drop them again.
class FullGuide
{
public:
    struct Programme
    {
        std::uint32_t start;  // seconds since the epoch (UTC); guides end long before 2106
        std::uint32_t stop;
        std::uint32_t channel;
        std::uint32_t texts;  // where the title starts; sub-title, description, category, episode follow
        std::uint16_t titleSize;
        std::uint16_t subTitleSize;
        std::uint16_t categorySize;
        std::uint16_t episodeSize;
        std::uint32_t descriptionSize;
    };

    struct Channel
    {
        TextRef id;
        TextRef names;  // the display names, a line each
        std::uint32_t first{0};  // its programmes: first .. first + count
        std::uint32_t count{0};
    };

    // The texts of one programme as read, before they are stored.
    struct ProgrammeTexts
    {
        std::string_view title;
        std::string_view subTitle;
        std::string_view description;
        std::string_view category;
        std::string_view episode;
    };

    class Builder;

    FullGuide() = default;
    FullGuide(FullGuide &&) noexcept = default;
    FullGuide &operator=(FullGuide &&) noexcept = default;

    [[nodiscard]] bool isEmpty() const { return m_programmes.empty(); }
    [[nodiscard]] qsizetype channelCount() const { return qsizetype(m_channels.size()); }
    [[nodiscard]] qsizetype programmeCount() const { return qsizetype(m_programmes.size()); }
    [[nodiscard]] std::string_view channelId(qsizetype channel) const { return textOf(m_channels[size_t(channel)].id); }
    [[nodiscard]] std::string_view channelNames(qsizetype channel) const { return textOf(m_channels[size_t(channel)].names); }

    // The guide channel with this id, or else with this display name, both compared without regard
    // to case and as far as the guide keeps them; -1 when none has either.
    [[nodiscard]] qsizetype findChannel(std::string_view id, std::string_view name) const;

    [[nodiscard]] std::span<const Programme> programmesOf(qsizetype channel) const;
    [[nodiscard]] GuideProgramme programme(const Programme &record) const;
    [[nodiscard]] std::string_view title(const Programme &record) const { return {textsOf(record), record.titleSize}; }

    // The bytes of the channels, programmes and texts, for the memory figures.
    [[nodiscard]] size_t storageBytes() const;

    // The stored form, for the disk cache.
    [[nodiscard]] std::span<const Channel> channels() const { return m_channels; }
    [[nodiscard]] std::span<const Programme> programmes() const { return m_programmes; }
    [[nodiscard]] std::string_view texts() const { return m_texts; }
    // A guide from a copy of its stored form; throws Failure when the parts do not fit together.
    static FullGuide fromParts(std::span<const Channel> channels, std::span<const Programme> programmes,
                               std::string_view texts);
    // A guide that reads its stored form in place (a mapped file), keeping holder, which owns those
    // bytes, as long as it lives. Throws Failure when the channels do not fit the other parts; the
    // programmes are the caller's to check with checkProgrammes, from a copy read from the file, so
    // that checking them does not make every page of them resident.
    static FullGuide inPlace(std::span<const Channel> channels, std::span<const Programme> programmes,
                             std::string_view texts, std::shared_ptr<const void> holder);
    // Throws Failure when one of these programmes names no channel or texts past textBytes.
    static void checkProgrammes(std::span<const Programme> programmes, size_t channelCount, size_t textBytes);

private:
    // The parts a builder fills.
    struct Built
    {
        std::vector<Channel> channels;
        MappedVector<Programme> programmes;
        TextArena texts;
    };

    static FullGuide over(std::shared_ptr<const Built> built);
    static void checkChannels(std::span<const Channel> channels, size_t programmeCount, size_t textBytes);
    [[nodiscard]] std::string_view textOf(TextRef ref) const
    {
        return ref.isAbsent() ? std::string_view() : m_texts.substr(ref.offset, ref.size);
    }
    [[nodiscard]] const char *textsOf(const Programme &record) const { return m_texts.data() + record.texts; }
    void index();
    [[nodiscard]] std::optional<std::uint32_t> channelWithId(std::string_view id) const;
    [[nodiscard]] std::optional<std::uint32_t> channelWithName(std::string_view name) const;

    std::shared_ptr<const void> m_holder;  // owns the bytes the parts below lie in
    std::span<const Channel> m_channels;
    std::span<const Programme> m_programmes;
    std::string_view m_texts;
    // Channels by their lower-cased ids and display names.
    KeyIndex m_byId;
    KeyIndex m_byName;
};

// Collects a guide as a reader finds its parts, in any order: programmes may come before their
// channel or without one. finish() puts each channel's programmes in time order.
//
// What a provider sends is untrusted, so what is kept has bounds: each text is cut (at a character
// boundary) at the length of its kind, and once the channels, programmes and texts kept would pass
// maxStoredBytes nothing more is kept. The guide then stays whole up to that point.
class FullGuide::Builder
{
public:
    // The longest texts kept, in bytes: a channel id or display name, a title, a sub-title, category
    // or episode, a description.
    static constexpr size_t longestName = 256;
    static constexpr size_t longestTitle = 1024;
    static constexpr size_t longestShortText = 256;
    static constexpr size_t longestDescription = 4096;

    // Programmes that ended before keepEndedAfter (seconds since the epoch) are not kept.
    explicit Builder(std::int64_t keepEndedAfter = 0, std::uint64_t maxStoredBytes = UINT64_MAX)
        : m_keepEndedAfter(keepEndedAfter), m_maxStoredBytes(maxStoredBytes)
    {
    }

    // names holds the display names, a line each.
    void addChannel(std::string_view id, std::string_view names);
    // A stop of 0 is unknown: the programme then lasts until the next one of its channel. Gives
    // false for times that are none (before 1970 or past 2106, a stop not after the start); a
    // programme that ended too long ago, or that no longer fits, is valid but not kept.
    bool addProgramme(std::string_view channelId, std::int64_t start, std::int64_t stop, const ProgrammeTexts &texts);

    // Whether the guide has reached maxStoredBytes: nothing more is kept.
    [[nodiscard]] bool isFull() const { return m_full; }
    // Valid programmes that were not kept because the guide was full.
    [[nodiscard]] qsizetype programmesNotKept() const { return m_programmesNotKept; }

    [[nodiscard]] FullGuide finish();

private:
    std::optional<std::uint32_t> channelIndex(std::string_view id);
    [[nodiscard]] bool fits(size_t bytes);

    Built m_parts;
    KeyIndex m_channelsById;
    std::optional<std::uint32_t> m_lastIndex;  // programmes come in runs of one channel: its index is kept at hand
    std::int64_t m_keepEndedAfter;
    std::uint64_t m_maxStoredBytes;
    bool m_full{false};
    qsizetype m_programmesNotKept{0};
};

} // namespace velmora
