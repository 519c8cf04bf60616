#include "services/m3u_parser.h"

#include "models/json_text.h"
#include "models/lower_case.h"
#include "services/byte_chunk.h"
#include "services/m3u_entry_ids.h"
#include "services/m3u_entry_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <unordered_map>

namespace velmora {

namespace {

constexpr std::string_view extinf = "#EXTINF:";
constexpr std::string_view header = "#EXTM3U";

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Length of the Unicode white space (or byte-order mark) encoded at the front or back of text.
size_t unicodeSpaceLength(std::string_view text, bool atFront)
{
    // Each of them is C2 and one byte or E1, E2, E3 or EF and two: most other text is ruled out by
    // where its lead byte is.
    const auto leads = [](char lead, bool twoBytes) {
        return twoBytes ? lead == '\xC2' : (lead == '\xE1' || lead == '\xE2' || lead == '\xE3' || lead == '\xEF');
    };
    const size_t size = text.size();
    const bool candidate = atFront ? leads(text[0], true) || leads(text[0], false)
                                   : (size >= 2 && leads(text[size - 2], true)) || (size >= 3 && leads(text[size - 3], false));
    if (!candidate)
        return 0;
    static constexpr std::string_view spaces[] = {
        "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        "\xE3\x80\x80", "\xEF\xBB\xBF"};
    for (const std::string_view space : spaces) {
        if (atFront ? text.starts_with(space) : text.ends_with(space))
            return space.size();
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty()) {
        if (isAsciiSpace(text.front()))
            text.remove_prefix(1);
        else if (const size_t n = uchar(text.front()) >= 0x80 ? unicodeSpaceLength(text, true) : 0)
            text.remove_prefix(n);
        else
            break;
    }
    while (!text.empty()) {
        if (isAsciiSpace(text.back()))
            text.remove_suffix(1);
        else if (const size_t n = uchar(text.back()) >= 0x80 ? unicodeSpaceLength(text, false) : 0)
            text.remove_suffix(n);
        else
            break;
    }
    return text;
}

// Where the last line break inside a line ends ("." of a pattern does not cross \r, U+2028, U+2029).
size_t afterLastLineBreak(std::string_view line)
{
    size_t start = 0;
    if (const void *cr = memrchr(line.data(), '\r', line.size()))
        start = size_t(static_cast<const char *>(cr) - line.data()) + 1;
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9; nothing before the last \r counts.
    for (size_t lead = line.find('\xE2', start); lead != std::string_view::npos; lead = line.find('\xE2', lead + 1)) {
        if (line.substr(lead, 3) == "\xE2\x80\xA8" || line.substr(lead, 3) == "\xE2\x80\xA9")
            start = lead + 3;
    }
    return start;
}

// The first comma outside quoted attribute values (group-title="Clássicos, Drama" must not cut the
// name); with an unclosed quote, the first comma after the marker. Sixteen bytes at a time: the
// running parity of the quotes' bits (a prefix XOR) marks which bytes lie inside quotes.
size_t nameComma(std::string_view line, size_t from)
{
    unsigned quoted = 0;  // all ones while inside quotes
    for (size_t at = from; at < line.size(); at += ByteChunk::size) {
        const ByteChunk chunk(line, at);
        unsigned inside = chunk.positionsOf('"');
        inside ^= inside << 1;
        inside ^= inside << 2;
        inside ^= inside << 4;
        inside ^= inside << 8;
        inside = (inside ^ quoted) & 0xFFFF;
        if (const unsigned outside = chunk.positionsOf(',') & ~inside)
            return at + size_t(std::countr_zero(outside));
        quoted = (inside >> 15) ? 0xFFFF : 0;
    }
    return quoted ? line.find(',', from) : std::string_view::npos;
}

// Everything after the name's comma, trimmed, or "Unknown" without a comma.
std::string_view entryName(std::string_view line)
{
    const size_t marker = line.find(extinf, afterLastLineBreak(line));
    const size_t comma = marker == std::string_view::npos ? marker : nameComma(line, marker + extinf.size());
    if (comma == std::string_view::npos)
        return "Unknown";
    return trimmed(line.substr(comma + 1));
}

// The attributes of an #EXTINF or #EXTM3U line a reader takes, by their index in the table below.
enum Attribute : size_t { Logo, Group, GuideId, CatchupMode, CatchupDays, CatchupSource, GuideUrl, OtherGuideUrl, AttributeCount };
constexpr std::array<std::string_view, AttributeCount> attributeNames{
    "tvg-logo", "group-title", "tvg-id", "catchup", "catchup-days", "catchup-source", "url-tvg", "x-tvg-url"};

// For each byte, the attributes whose name ends with it: the names end in different letters but
// two, so most '=' signs are compared with one name or none.
constexpr std::array<std::uint8_t, 256> attributesEndingWith = [] {
    std::array<std::uint8_t, 256> table{};
    for (size_t attribute = 0; attribute < AttributeCount; ++attribute)
        table[uchar(attributeNames[attribute].back())] |= std::uint8_t(1u << attribute);
    return table;
}();

// Whether the text before an '=' ends with the attribute's name: logo and group as the patterns
// tvg-logo="..." and group-title="..." find them anywhere, the others only as whole names.
bool endsWithName(std::string_view before, size_t attribute)
{
    const std::string_view name = attributeNames[attribute];
    // The last letter matched already (the table of last letters); the one before it rules out most.
    return before.size() >= name.size() && before[before.size() - 2] == name[name.size() - 2] && before.ends_with(name)
        && (attribute <= Group || before.size() == name.size() || uchar(before[before.size() - name.size() - 1]) <= ' ');
}

struct LineAttributes
{
    // Where the values lie in the line; small, as every #EXTINF line fills a fresh set.
    std::string_view line;
    std::array<std::uint32_t, AttributeCount> starts{};
    std::array<std::uint32_t, AttributeCount> sizes{};
    unsigned found{0};  // bit i set once value i is

    [[nodiscard]] std::optional<std::string_view> operator[](size_t attribute) const
    {
        return found >> attribute & 1 ? std::optional(line.substr(starts[attribute], sizes[attribute])) : std::nullopt;
    }

    // Takes the value of the attribute named before the ="" at sign, if it is one of the table not
    // found yet; false when the value has no closing quote (nor has any later one).
    bool read(size_t sign)
    {
        const std::string_view before = line.substr(0, sign);
        unsigned candidates = sign == 0 ? 0 : attributesEndingWith[uchar(before.back())] & ~found;
        while (candidates && !endsWithName(before, size_t(std::countr_zero(candidates))))
            candidates &= candidates - 1;
        if (!candidates)
            return true;
        const size_t attribute = size_t(std::countr_zero(candidates));
        const size_t valueStart = sign + 2;
        const size_t end = line.find('"', valueStart);
        if (end == std::string_view::npos)
            return false;
        starts[attribute] = std::uint32_t(valueStart);
        sizes[attribute] = std::uint32_t(end - valueStart);
        found |= 1u << attribute;
        return true;
    }
};

// name="value" of the attributes above, each at its first occurrence, found in one pass over the
// '=' signs of the line that a quote follows.
LineAttributes lineAttributes(std::string_view line)
{
    LineAttributes attributes{.line = line};
    for (size_t at = 0; at < line.size(); at += ByteChunk::size) {
        const ByteChunk chunk(line, at);
        const unsigned equals = chunk.positionsOf('=');
        unsigned signs = equals & (chunk.positionsOf('"') >> 1);
        // The quote after the chunk's last byte lies in the next chunk.
        const size_t next = at + ByteChunk::size;
        if ((equals >> (ByteChunk::size - 1)) && next < line.size() && line[next] == '"')
            signs |= 1u << (ByteChunk::size - 1);
        for (; signs; signs &= signs - 1) {
            if (!attributes.read(at + size_t(std::countr_zero(signs))))
                return attributes;
        }
    }
    return attributes;
}

// Days of archive an entry announces; a catch-up mode without a number of days gives one day.
std::uint16_t catchupDaysOf(const LineAttributes &attributes)
{
    if (!attributes[CatchupMode] && !attributes[CatchupSource])
        return 0;
    unsigned days = 1;
    if (const auto text = attributes[CatchupDays]) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), days);
        if (error != std::errc() || end != text->data() + text->size())
            days = 1;
    }
    return std::uint16_t(std::min(days, 366u));
}

// An #EXTINF line as read, kept as views into the body until its URL line makes it an entry.
struct PendingEntry
{
    std::string_view name;
    std::string_view group;
    LineAttributes attributes;
};

// Group titles by their UTF-8 bytes, so known groups are found without building a text.
struct ByteHash
{
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};
using GroupIndex = std::unordered_map<std::string, qsizetype, ByteHash, std::equal_to<>>;

// Entries whose URL line has been read, waiting for their ids: the URL hashes of a batch are worked
// out side by side, and the index slots their ids probe are fetched while the next batch is read.
struct PendingIds
{
    static constexpr size_t capacity = 8;

    std::array<Channel::Record, capacity> records;
    std::array<std::string_view, capacity> urls;
    std::array<size_t, capacity> idEnds;  // where each entry's id ends in ids
    std::string ids;  // the ids one after another, the URL hash digits written by prepare
    std::array<std::string_view, capacity> preparedIds;
    std::array<std::uint32_t, capacity> idHashes;
    size_t size{0};

    // Completes the ids and asks for the index slots they will probe.
    void prepare(const M3UEntryIndex &index)
    {
        std::array<quint64, capacity> urlHashes;
        fnv1aHashes(std::span(urls.data(), size), urlHashes);
        for (size_t entry = 0, start = 0; entry < size; start = idEnds[entry++]) {
            writeM3UIdSuffix(ids.data() + idEnds[entry] - m3uIdSuffixSize, urlHashes[entry]);
            preparedIds[entry] = std::string_view(ids).substr(start, idEnds[entry] - start);
            idHashes[entry] = M3UEntryIndex::hashOf(preparedIds[entry]);
            index.prefetch(idHashes[entry]);
        }
    }
};

// Reads the lines of a playlist into entry records whose texts go straight from the body into the
// list's arena: no text of an entry is built on the heap.
class Parser
{
public:
    explicit Parser(size_t bodyBytes)
        // An entry's texts are its name, logo, URL and an id of about the name's length: little more
        // than the body itself, so reserving that maps the arena once. Entries are rarely shorter
        // than 128 bytes; the records grow if they are.
        : m_channels(bodyBytes / 128, bodyBytes + bodyBytes / 128 * 24)
    {
        for (const char *type : {"live", "movie", "series"})
            m_typeTexts.push_back(m_channels.texts().add(type));
    }

    void readLine(std::string_view line)
    {
        line = trimmed(line);
        if (line.starts_with(extinf)) {
            m_pending = readExtInf(line);
            return;
        }
        if (line.starts_with(header)) {
            readHeader(line);
            return;
        }
        if (line.empty() || line.front() == '#' || !m_pending)
            return;
        append(*m_pending, line);
        m_pending.reset();
    }

    M3UPlaylist take()
    {
        batchFilled();
        batchFilled();
        m_playlist.channels = std::move(m_channels).finish();
        return std::move(m_playlist);
    }

private:
    static PendingEntry readExtInf(std::string_view line)
    {
        const LineAttributes attributes = lineAttributes(line);
        return {entryName(line), attributes[Group].value_or("Geral"), attributes};
    }

    // The guide addresses of the header, each once.
    void readHeader(std::string_view line)
    {
        const LineAttributes attributes = lineAttributes(line);
        for (const auto &list : {attributes[GuideUrl], attributes[OtherGuideUrl]}) {
            for (const QString &address : utf8Text(list.value_or(std::string_view())).split(u',', Qt::SkipEmptyParts)) {
                const QString guide = address.trimmed();
                if (!guide.isEmpty() && !m_playlist.guideAddresses.contains(guide))
                    m_playlist.guideAddresses.append(guide);
            }
        }
    }

    // One stored title per group, so entries of a group do not each hold a copy.
    qsizetype groupOf(std::string_view title)
    {
        // Providers list the entries of a group together.
        if (m_lastGroup >= 0 && title == m_lastGroupTitle)
            return m_lastGroup;
        m_lastGroupTitle = title;
        const auto found = m_groupIndex.find(title);
        if (found != m_groupIndex.end())
            return m_lastGroup = found->second;
        const qsizetype index = m_playlist.groups.size();
        m_groupIndex.emplace(title, index);
        m_playlist.groups.append(M3UGroup{utf8Text(title), {}});
        m_groupTexts.push_back(m_channels.texts().add(title));
        return m_lastGroup = index;
    }

    TextRef typeText(std::string_view type) const
    {
        return type == "live" ? m_typeTexts[0] : type == "movie" ? m_typeTexts[1] : m_typeTexts[2];
    }

    [[nodiscard]] std::string_view idAt(qsizetype position) const { return m_channels.texts().view(m_ids[size_t(position)]); }

    // The id, or for an exact repeat of an earlier entry the id with "_2", "_3", ...
    TextRef uniqueId(std::string_view plain, std::uint32_t hash)
    {
        const auto idOf = [this](qsizetype position) { return idAt(position); };
        TextArena &texts = m_channels.texts();
        TextRef stored;
        if (m_playlist.ids.find(plain, hash, idOf) < 0) {
            stored = texts.add(plain);
        } else {
            std::string id(plain);
            for (int repeat = 2; m_playlist.ids.find(id, idOf) >= 0; ++repeat)
                id = std::string(plain) + '_' + std::to_string(repeat);
            hash = M3UEntryIndex::hashOf(id);
            stored = texts.add(id);
        }
        m_playlist.ids.insert(hash, qsizetype(m_ids.size()));
        m_ids.push_back(stored);
        return stored;
    }

    void append(const PendingEntry &entry, std::string_view url)
    {
        TextArena &texts = m_channels.texts();
        PendingIds &batch = m_batches[m_filling];
        Channel::Record &channel = batch.records[batch.size];
        channel = {};
        channel.name = texts.add(entry.name);
        const auto addPresent = [&texts, &entry](Attribute attribute) {
            return entry.attributes[attribute] ? texts.add(*entry.attributes[attribute]) : TextRef();
        };
        channel.logo = addPresent(Logo);
        channel.guideId = addPresent(GuideId);
        channel.catchupMode = entry.attributes[CatchupMode] ? texts.addShared(*entry.attributes[CatchupMode]) : TextRef();
        channel.catchupSource = addPresent(CatchupSource);
        channel.archiveDays = catchupDaysOf(entry.attributes);
        const qsizetype group = groupOf(entry.group);
        channel.group = channel.category = m_groupTexts[size_t(group)];
        channel.url = texts.add(url);
        // The id starts with the lower-cased name; no type word holds a space or "_".
        std::string &ids = batch.ids;
        const size_t idStart = ids.size();
        appendUnderscoredLowerCase(ids, entry.name);
        const std::string_view type = m3uContentType(std::string_view(ids).substr(idStart));
        ids.append(m3uIdSuffixSize, '_');
        channel.streamType = typeText(type);
        channel.isLive = type == "live";
        m_playlist.groups[group].entries.append(m_entries++);
        batch.urls[batch.size] = url;
        batch.idEnds[batch.size] = ids.size();
        if (++batch.size == PendingIds::capacity)
            batchFilled();
    }

    // A batch is prepared once full and stored once the next one is full too, so its index slots
    // have long arrived when they are probed.
    void batchFilled()
    {
        m_batches[m_filling].prepare(m_playlist.ids);
        m_filling ^= 1;
        store(m_batches[m_filling]);
    }

    // Gives the entries of a prepared batch their ids and adds them to the list, in playlist order.
    void store(PendingIds &batch)
    {
        for (size_t entry = 0; entry < batch.size; ++entry) {
            batch.records[entry].id = uniqueId(batch.preparedIds[entry], batch.idHashes[entry]);
            m_channels.append(batch.records[entry]);
        }
        batch.ids.clear();
        batch.size = 0;
    }

    M3UPlaylist m_playlist;
    ChannelList::Builder m_channels;
    std::vector<TextRef> m_ids;  // the entries' ids, for the index to compare with
    std::vector<TextRef> m_groupTexts;
    std::vector<TextRef> m_typeTexts;
    std::optional<PendingEntry> m_pending;
    std::array<PendingIds, 2> m_batches;  // one filling, the other prepared
    size_t m_filling{0};
    qsizetype m_entries{0};  // read so far, stored or not
    std::string_view m_lastGroupTitle;  // the group of the entry before, as written in the body
    qsizetype m_lastGroup{-1};
    GroupIndex m_groupIndex;
};

} // namespace

qsizetype M3UPlaylist::entryWithId(const QString &id) const
{
    return ids.find(id.toStdString(), [this](qsizetype position) { return channels.view(channels.record(position).id); });
}

QString M3UPlaylist::urlOf(const QString &id) const
{
    const qsizetype position = entryWithId(id);
    return position < 0 ? QString() : utf8Text(channels.view(channels.record(position).url));
}

M3UPlaylist parseM3UContent(std::string_view utf8)
{
    Parser parser(utf8.size());
    while (!utf8.empty()) {
        const void *newline = std::memchr(utf8.data(), '\n', utf8.size());
        const size_t length = newline ? size_t(static_cast<const char *>(newline) - utf8.data()) : utf8.size();
        parser.readLine(utf8.substr(0, length));
        utf8.remove_prefix(newline ? length + 1 : length);
    }
    return parser.take();
}

} // namespace velmora
