#include "services/m3u_parser.h"

#include "models/json_text.h"
#include "models/lower_case.h"
#include "services/m3u_entry_rules.h"

#include <cstring>
#include <unordered_map>

namespace velmora {

namespace {

constexpr std::string_view extinf = "#EXTINF:";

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
    bool quoted = false;
    for (size_t i = from; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return i;
    }
    return quoted ? line.find(',', from) : std::string_view::npos;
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

struct EntryAttributes
{
    std::optional<std::string_view> logo;
    std::optional<std::string_view> group;
};

// tvg-logo="([^"]*)" and group-title="([^"]*)", each at its first occurrence, found in one pass
// over the '=' signs of the line.
EntryAttributes entryAttributes(std::string_view line)
{
    EntryAttributes found;
    for (size_t sign = line.find("=\""); sign != std::string_view::npos; sign = line.find("=\"", sign + 1)) {
        const std::string_view before = line.substr(0, sign);
        std::optional<std::string_view> *slot = nullptr;
        if (!found.logo && before.ends_with("tvg-logo"))
            slot = &found.logo;
        else if (!found.group && before.ends_with("group-title"))
            slot = &found.group;
        else
            continue;
        const size_t valueStart = sign + 2;
        const size_t end = line.find('"', valueStart);
        if (end == std::string_view::npos)
            break; // no closing quote for this value, nor for any later one
        *slot = line.substr(valueStart, end - valueStart);
        if (found.logo && found.group)
            break;
    }
    return found;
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

constexpr qsizetype hashSuffixLength = 17;  // "_" and 16 hex digits

// The lower-cased name with spaces as "_", then "_" and the URL hash as 16 hex digits.
QString entryId(const QString &name, std::string_view url)
{
    QString id = underscoredLowerCase(name, hashSuffixLength);
    char16_t suffix[hashSuffixLength];
    suffix[0] = u'_';
    quint64 hash = urlHash(url);
    for (qsizetype digit = hashSuffixLength - 1; digit > 0; --digit, hash >>= 4)
        suffix[digit] = char16_t("0123456789abcdef"[hash & 0xF]);
    id.append(QStringView(suffix, hashSuffixLength));
    return id;
}

// An #EXTINF line as read, kept as views into the body until its URL line makes it an entry.
struct PendingEntry
{
    std::string_view name;
    std::optional<std::string_view> logo;
    std::string_view group;
};

// Group titles by their UTF-8 bytes, so known groups are found without building a text.
struct ByteHash
{
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};
using GroupIndex = std::unordered_map<std::string, qsizetype, ByteHash, std::equal_to<>>;

class Parser
{
public:
    void readLine(std::string_view line)
    {
        line = trimmed(line);
        if (line.starts_with(extinf)) {
            m_pending = readExtInf(line);
            return;
        }
        if (line.empty() || line.front() == '#' || !m_pending)
            return;
        append(*m_pending, line);
        m_pending.reset();
    }

    void reserve(qsizetype entries)
    {
        m_playlist.channels.reserve(entries);
        m_playlist.urlById.reserve(entries);
    }

    M3UPlaylist take() { return std::move(m_playlist); }

private:
    static PendingEntry readExtInf(std::string_view line)
    {
        const EntryAttributes attributes = entryAttributes(line);
        return {entryName(line), attributes.logo, attributes.group.value_or("Geral")};
    }

    // One shared text per group title, so entries of a group do not each hold a copy.
    qsizetype groupOf(std::string_view title)
    {
        const auto found = m_groupIndex.find(title);
        if (found != m_groupIndex.end())
            return found->second;
        const qsizetype index = m_playlist.groups.size();
        m_groupIndex.emplace(title, index);
        m_playlist.groups.append(M3UGroup{utf8Text(title), {}});
        return index;
    }

    void append(const PendingEntry &entry, std::string_view url)
    {
        Channel channel;
        channel.name = utf8Text(entry.name);
        if (entry.logo)
            channel.logo = utf8Text(*entry.logo);
        const qsizetype group = groupOf(entry.group);
        channel.group = m_playlist.groups[group].title;
        channel.category = channel.group;
        channel.url = utf8Text(url);
        const QString id = entryId(channel.name, url);
        // The id starts with the lower-cased name; no type word holds a space or "_".
        channel.streamType = m3uContentType(QStringView(id).chopped(hashSuffixLength));
        channel.isLive = channel.streamType == u"live";
        channel.id = id;
        for (int repeat = 2;; ++repeat) {
            // Entry URLs are never empty, so an empty slot is a new id.
            QString &slot = m_playlist.urlById[channel.id];
            if (slot.isEmpty()) {
                slot = channel.url;
                break;
            }
            channel.id = id + u'_' + QString::number(repeat);
        }
        m_playlist.groups[group].entries.append(m_playlist.channels.size());
        m_playlist.channels.append(std::move(channel));
    }

    M3UPlaylist m_playlist;
    std::optional<PendingEntry> m_pending;
    GroupIndex m_groupIndex;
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

M3UPlaylist parseM3UContent(std::string_view utf8)
{
    Parser parser;
    parser.reserve(countEntries(utf8));
    while (!utf8.empty()) {
        const void *newline = std::memchr(utf8.data(), '\n', utf8.size());
        const size_t length = newline ? size_t(static_cast<const char *>(newline) - utf8.data()) : utf8.size();
        parser.readLine(utf8.substr(0, length));
        utf8.remove_prefix(newline ? length + 1 : length);
    }
    return parser.take();
}

} // namespace velmora
