#include "services/m3u_parser.h"

#include "models/json_text.h"
#include "models/lower_case.h"
#include "services/byte_chunk.h"
#include "services/m3u_entry_ids.h"
#include "services/m3u_entry_rules.h"
#include "services/m3u_piece.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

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

// Entries whose URL line has been read, waiting for their ids: the URL hashes of a batch are worked
// out side by side.
struct PendingIds
{
    static constexpr size_t capacity = 8;

    std::array<Channel::Record, capacity> records;
    std::array<std::string_view, capacity> urls;
    std::array<size_t, capacity> idEnds;  // where each entry's id ends in ids
    std::string ids;  // the ids one after another, the URL hash digits written by complete
    size_t size{0};

    // Writes the URL part of each id.
    void complete()
    {
        std::array<quint64, capacity> urlHashes;
        fnv1aHashes(std::span(urls.data(), size), urlHashes);
        for (size_t entry = 0; entry < size; ++entry)
            writeM3UIdSuffix(ids.data() + idEnds[entry] - m3uIdSuffixSize, urlHashes[entry]);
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
    {
        m_piece.channels = ChannelList::Builder(bodyBytes / 128, bodyBytes + bodyBytes / 128 * 24);
        m_piece.idHashes.reserve(bodyBytes / 128);
        m_piece.typeTexts = {texts().add("live"), texts().add("movie"), texts().add("series")};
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

    M3UPiece take()
    {
        store();
        return std::move(m_piece);
    }

private:
    TextArena &texts() { return m_piece.channels.texts(); }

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
                if (!guide.isEmpty() && !m_piece.guideAddresses.contains(guide))
                    m_piece.guideAddresses.append(guide);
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
        const auto found = m_piece.groupIndex.find(title);
        if (found != m_piece.groupIndex.end())
            return m_lastGroup = found->second;
        const qsizetype index = m_piece.groups.size();
        m_piece.groupIndex.emplace(title, index);
        m_piece.groups.append(M3UGroup{utf8Text(title), {}});
        m_piece.groupTexts.push_back(texts().add(title));
        return m_lastGroup = index;
    }

    TextRef typeText(std::string_view type) const
    {
        const auto &types = m_piece.typeTexts;
        return type == "live" ? types[0] : type == "movie" ? types[1] : types[2];
    }

    void append(const PendingEntry &entry, std::string_view url)
    {
        TextArena &texts = this->texts();
        Channel::Record &channel = m_batch.records[m_batch.size];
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
        channel.group = channel.category = m_piece.groupTexts[size_t(group)];
        channel.url = texts.add(url);
        // The id starts with the lower-cased name; no type word holds a space or "_".
        std::string &ids = m_batch.ids;
        const size_t idStart = ids.size();
        appendUnderscoredLowerCase(ids, entry.name);
        const std::string_view type = m3uContentType(std::string_view(ids).substr(idStart));
        ids.append(m3uIdSuffixSize, '_');
        channel.streamType = typeText(type);
        channel.isLive = type == "live";
        m_piece.groups[group].entries.append(m_entries++);
        m_batch.urls[m_batch.size] = url;
        m_batch.idEnds[m_batch.size] = ids.size();
        if (++m_batch.size == PendingIds::capacity)
            store();
    }

    // Gives the entries of the batch their plain ids and adds them to the piece, in playlist order.
    void store()
    {
        m_batch.complete();
        for (size_t entry = 0, start = 0; entry < m_batch.size; start = m_batch.idEnds[entry++]) {
            const std::string_view id = std::string_view(m_batch.ids).substr(start, m_batch.idEnds[entry] - start);
            m_batch.records[entry].id = texts().add(id);
            m_piece.idHashes.push_back(M3UEntryIndex::hashOf(id));
            m_piece.channels.append(m_batch.records[entry]);
        }
        m_batch.ids.clear();
        m_batch.size = 0;
    }

    M3UPiece m_piece;
    std::optional<PendingEntry> m_pending;
    PendingIds m_batch;
    qsizetype m_entries{0};  // read so far, stored or not
    std::string_view m_lastGroupTitle;  // the group of the entry before, as written in the body
    qsizetype m_lastGroup{-1};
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

M3UPiece readM3UPiece(std::string_view utf8)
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
