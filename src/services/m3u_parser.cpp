#include "services/m3u_parser.h"

#include "models/json_text.h"
#include "models/lower_case.h"
#include "services/m3u_entry_rules.h"

#include <algorithm>
#include <array>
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
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\r')
            start = i + 1;
        else if (line.substr(i, 3) == "\xE2\x80\xA8" || line.substr(i, 3) == "\xE2\x80\xA9")
            start = i + 3;
    }
    return start;
}

// The first comma outside quoted attribute values (group-title="Clássicos, Drama" must not cut the
// name); with an unclosed quote, the first comma after the marker.
size_t nameComma(std::string_view line, size_t from)
{
    // Jumps from quote to quote (memchr-class finds) rather than testing every byte.
    bool quoted = false;
    for (size_t at = from;;) {
        const size_t quote = line.find('"', at);
        if (!quoted) {
            const size_t comma = line.find(',', at);
            if (comma < quote)
                return comma;
        }
        if (quote == std::string_view::npos)
            return quoted ? line.find(',', from) : std::string_view::npos;
        quoted = !quoted;
        at = quote + 1;
    }
}

// Everything after the name's comma, trimmed, or "Unknown" without a comma.
std::string_view entryName(std::string_view line)
{
    const bool innerBreak = std::memchr(line.data(), '\r', line.size()) || std::memchr(line.data(), '\xE2', line.size());
    const size_t from = innerBreak ? afterLastLineBreak(line) : 0;
    const size_t marker = line.find(extinf, from);
    const size_t comma = marker == std::string_view::npos ? marker : nameComma(line, marker + extinf.size());
    if (comma == std::string_view::npos)
        return "Unknown";
    return trimmed(line.substr(comma + 1));
}

// The attributes of an #EXTINF or #EXTM3U line a reader takes, by their index in the table below.
enum Attribute : size_t { Logo, Group, GuideId, CatchupMode, CatchupDays, CatchupSource, GuideUrl, OtherGuideUrl, AttributeCount };
constexpr std::array<std::string_view, AttributeCount> attributeNames{
    "tvg-logo", "group-title", "tvg-id", "catchup", "catchup-days", "catchup-source", "url-tvg", "x-tvg-url"};

using LineAttributes = std::array<std::optional<std::string_view>, AttributeCount>;

// name="value" of the attributes above, each at its first occurrence, found in one pass over the
// '=' signs of the line.
LineAttributes lineAttributes(std::string_view line)
{
    // Whether the text before an '=' ends with the attribute's name: logo and group as the patterns
    // tvg-logo="..." and group-title="..." find them anywhere, the others only as whole names.
    const auto names = [](std::string_view before, size_t attribute) {
        const std::string_view name = attributeNames[attribute];
        return before.ends_with(name)
            && (attribute <= Group || before.size() == name.size() || uchar(before[before.size() - name.size() - 1]) <= ' ');
    };
    LineAttributes found;
    for (size_t sign = line.find("=\""); sign != std::string_view::npos; sign = line.find("=\"", sign + 1)) {
        const std::string_view before = line.substr(0, sign);
        size_t attribute = 0;
        while (attribute < AttributeCount && (found[attribute] || !names(before, attribute)))
            ++attribute;
        if (attribute == AttributeCount)
            continue;
        const size_t valueStart = sign + 2;
        const size_t end = line.find('"', valueStart);
        if (end == std::string_view::npos)
            break; // no closing quote for this value, nor for any later one
        found[attribute] = line.substr(valueStart, end - valueStart);
    }
    return found;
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

// FNV-1a: stable across runs and machines, unlike qHash.
quint64 urlHash(std::string_view url)
{
    quint64 hash = 14695981039346656037ull;
    for (const char c : url) {
        hash ^= uchar(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The lower-cased name with spaces as "_", then "_" and the URL hash as 16 hex digits.
void appendEntryId(std::string &id, std::string_view name, std::string_view url)
{
    appendUnderscoredLowerCase(id, name);
    char suffix[17];
    suffix[0] = '_';
    quint64 hash = urlHash(url);
    for (size_t digit = 16; digit > 0; --digit, hash >>= 4)
        suffix[digit] = "0123456789abcdef"[hash & 0xF];
    id.append(suffix, sizeof suffix);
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

// Reads the lines of a playlist into entry records whose texts go straight from the body into the
// list's arena: no text of an entry is built on the heap.
class Parser
{
public:
    explicit Parser(qsizetype entries, size_t bodyBytes)
        // An entry's texts are its name, logo, URL and an id of about the name's length: little more
        // than the body itself, so reserving that maps the arena once.
        : m_channels(size_t(entries), bodyBytes + size_t(entries) * 24)
    {
        m_playlist.ids.reserve(size_t(entries));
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
        const auto found = m_groupIndex.find(title);
        if (found != m_groupIndex.end())
            return found->second;
        const qsizetype index = m_playlist.groups.size();
        m_groupIndex.emplace(title, index);
        m_playlist.groups.append(M3UGroup{utf8Text(title), {}});
        m_groupTexts.push_back(m_channels.texts().add(title));
        return index;
    }

    TextRef typeText(std::string_view type) const
    {
        return type == "live" ? m_typeTexts[0] : type == "movie" ? m_typeTexts[1] : m_typeTexts[2];
    }

    [[nodiscard]] std::string_view idAt(qsizetype position) const { return m_channels.texts().view(m_ids[size_t(position)]); }

    // The id, or for an exact repeat of an earlier entry the id with "_2", "_3", ...
    TextRef uniqueId(std::string &id)
    {
        const size_t plain = id.size();
        const auto idOf = [this](qsizetype position) { return idAt(position); };
        for (int repeat = 2; m_playlist.ids.find(id, idOf) >= 0; ++repeat) {
            id.resize(plain);
            id += '_' + std::to_string(repeat);
        }
        const TextRef stored = m_channels.texts().add(id);
        m_playlist.ids.insert(id, qsizetype(m_ids.size()));
        m_ids.push_back(stored);
        return stored;
    }

    void append(const PendingEntry &entry, std::string_view url)
    {
        TextArena &texts = m_channels.texts();
        Channel::Record channel;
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
        m_id.clear();
        appendEntryId(m_id, entry.name, url);
        // The id starts with the lower-cased name; no type word holds a space or "_".
        const std::string_view type = m3uContentType(std::string_view(m_id).substr(0, m_id.size() - 17));
        channel.streamType = typeText(type);
        channel.isLive = type == "live";
        channel.id = uniqueId(m_id);
        m_playlist.groups[group].entries.append(qsizetype(m_ids.size() - 1));
        m_channels.append(channel);
    }

    M3UPlaylist m_playlist;
    ChannelList::Builder m_channels;
    std::vector<TextRef> m_ids;  // the entries' ids, for the index to compare with
    std::vector<TextRef> m_groupTexts;
    std::vector<TextRef> m_typeTexts;
    std::optional<PendingEntry> m_pending;
    GroupIndex m_groupIndex;
    std::string m_id;  // the id being built, reused from entry to entry
};

// An upper bound of the entries, so the lists grow once.
qsizetype countEntries(std::string_view utf8)
{
    qsizetype count = 0;
    for (size_t at = utf8.find(extinf); at != std::string_view::npos; at = utf8.find(extinf, at + extinf.size()))
        ++count;
    return count;
}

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
    Parser parser(countEntries(utf8), utf8.size());
    while (!utf8.empty()) {
        const void *newline = std::memchr(utf8.data(), '\n', utf8.size());
        const size_t length = newline ? size_t(static_cast<const char *>(newline) - utf8.data()) : utf8.size();
        parser.readLine(utf8.substr(0, length));
        utf8.remove_prefix(newline ? length + 1 : length);
    }
    return parser.take();
}

} // namespace velmora
