#include "services/xmltv_reader.h"

#include "services/xmltv_time.h"

#include <QByteArray>

#include <charconv>
#include <optional>

namespace velmora {

// One child element of a programme or channel, with the character data that follows its start tag.
struct XmlChild
{
    std::string_view name;
    std::string_view tag;  // its start tag, for its attributes
    std::string_view raw;  // its character data up to the next tag
    size_t next;           // where the next tag starts, or npos
};

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view programmeTag = "programme";
constexpr std::string_view channelTag = "channel";
constexpr std::string_view cdataStart = "<![CDATA[";


bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the '<' at `at` opens the element `name` (and not one whose name merely starts with it).
bool opensTag(std::string_view data, size_t at, std::string_view name)
{
    const size_t after = at + 1 + name.size();
    if (after >= data.size() || data.compare(at + 1, name.size(), name) != 0)
        return false;
    return isXmlSpace(data[after]) || data[after] == '>' || data[after] == '/';
}

// Where the next element `name` opens in data[from, to), or npos.
size_t nextOpening(std::string_view data, std::string_view name, size_t from, size_t to)
{
    for (size_t at = data.find('<', from); at < to; at = data.find('<', at + 1)) {
        if (opensTag(data, at, name))
            return at;
    }
    return npos;
}

// The '>' that ends the tag opening at `at`, outside quoted values; npos when it has not come yet.
size_t tagEnd(std::string_view data, size_t at)
{
    for (size_t i = at; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '>')
            return i;
        if (c == '"' || c == '\'') {
            i = data.find(c, i + 1);
            if (i == npos)
                return npos;
        }
    }
    return npos;
}

// The raw value of an attribute of a start tag.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name)
{
    for (size_t at = tag.find(name); at != npos; at = tag.find(name, at + name.size())) {
        if (at == 0 || !isXmlSpace(tag[at - 1]))
            continue;
        size_t i = at + name.size();
        while (i < tag.size() && isXmlSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && isXmlSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end != npos)
            return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// Where the character data that starts at `from` ends: the next tag, CDATA sections included.
size_t textEnd(std::string_view data, size_t from)
{
    size_t next = data.find('<', from);
    while (next != npos && data.compare(next, cdataStart.size(), cdataStart) == 0) {
        const size_t cdataEnd = data.find("]]>", next);
        next = cdataEnd == npos ? npos : data.find('<', cdataEnd + 3);
    }
    return next;
}


// The element opening at `open` with the character data that follows it; nothing when its start
// tag has not fully arrived.
std::optional<XmlChild> childAt(std::string_view data, size_t open)
{
    const size_t end = tagEnd(data, open);
    if (end == npos)
        return std::nullopt;
    const std::string_view tag = data.substr(open, end - open);
    size_t nameEnd = 1;
    while (nameEnd < tag.size() && !isXmlSpace(tag[nameEnd]) && tag[nameEnd] != '/')
        ++nameEnd;
    const std::string_view name = tag.substr(1, nameEnd - 1);
    const size_t next = textEnd(data, end + 1);
    const bool empty = data[end - 1] == '/';
    const std::string_view raw = empty ? std::string_view() : data.substr(end + 1, std::min(next, data.size()) - end - 1);
    return XmlChild{name, tag, raw, next};
}

// Calls visit(child) for every element opened in content. End tags, comments and the like are
// passed by.
template<typename Visit>
void forEachChild(std::string_view content, Visit visit)
{
    for (size_t open = content.find('<'); open != npos && open + 1 < content.size();) {
        const char first = content[open + 1];
        if (first == '/' || first == '!' || first == '?') {
            open = content.find('<', open + 1);
            continue;
        }
        const auto child = childAt(content, open);
        if (!child)
            return;
        visit(*child);
        open = child->next;
    }
}

// "T2 E5" from an xmltv_ns number such as "1.4.0/1" (season, episode and part, counted from zero).
std::string_view numberedEpisode(std::string_view number, std::string &out)
{
    out.clear();
    const auto part = [&number](size_t index) -> std::optional<unsigned> {
        std::string_view rest = number;
        for (size_t i = 0; i < index; ++i) {
            const size_t dot = rest.find('.');
            if (dot == npos)
                return std::nullopt;
            rest.remove_prefix(dot + 1);
        }
        rest = trimmedXml(rest.substr(0, std::min(rest.find_first_of("./"), rest.size())));
        unsigned value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        return error == std::errc() && end == rest.data() + rest.size() && !rest.empty() ? std::optional(value) : std::nullopt;
    };
    if (const auto season = part(0))
        out += "T" + std::to_string(*season + 1);
    if (const auto episode = part(1))
        out += (out.empty() ? "E" : " E") + std::to_string(*episode + 1);
    return out;
}

bool namesLatin1(std::string_view encoding)
{
    const QByteArray name = QByteArray(encoding.data(), qsizetype(encoding.size())).toLower();
    return name == "iso-8859-1" || name == "latin1" || name == "iso-8859-15" || name == "windows-1252";
}

} // namespace

void XmltvReader::feed(std::string_view bytes)
{
    if (!m_pending.empty()) {
        // Finish the element that waits with as few of the new bytes as its end needs, so the rest
        // is read in place rather than copied behind it.
        const std::string_view closing = m_pending.starts_with("<programme") ? "</programme>"
            : m_pending.starts_with("<channel")                             ? "</channel>"
                                                                            : ">";
        const size_t close = bytes.find(closing);
        const size_t needed = close == npos ? bytes.size() : close + closing.size();
        m_pending.append(bytes.substr(0, needed));
        m_pending.erase(0, readElements(m_pending, false));
        bytes.remove_prefix(needed);
        if (!m_pending.empty()) {
            m_pending.append(bytes);
            m_pending.erase(0, readElements(m_pending, false));
            return;
        }
    }
    m_pending.assign(bytes.substr(readElements(bytes, false)));
}

void XmltvReader::finish()
{
    readElements(m_pending, true);
    m_pending = std::string();
}

// Reads the whole elements of data; gives how much of it is done with. The rest, an element whose
// end has not arrived, is read again with the next bytes.
size_t XmltvReader::readElements(std::string_view data, bool atEnd)
{
    const auto waitAt = [&](size_t at) { return atEnd || data.size() - at > largestElement ? data.size() : at; };
    for (size_t at = 0;;) {
        const size_t open = data.find('<', at);
        if (open == npos)
            return data.size();
        if (data.size() - open < 16 && !atEnd)
            return open;  // too little to tell which tag it is
        if (opensTag(data, open, programmeTag) || opensTag(data, open, channelTag)) {
            at = data[open + 1] == 'p' ? readProgramme(data, open, atEnd) : readChannel(data, open, atEnd);
            if (at == npos)
                return open;
            continue;
        }
        const bool comment = data.compare(open, 4, "<!--") == 0;
        const size_t end = comment ? data.find("-->", open) : data.find('>', open);
        if (end == npos)
            return waitAt(open);
        if (!m_declarationSeen && data.compare(open, 5, "<?xml") == 0)
            readDeclaration(data.substr(open, end - open));
        at = end + 1;
    }
}

// After an element that could not be read whole: npos to wait for more bytes, or the end of data
// when no more will come or the element has grown past any real one.
size_t XmltvReader::incomplete(std::string_view data, size_t at, bool atEnd, bool programme)
{
    if (!atEnd && data.size() - at <= largestElement)
        return npos;
    m_skipped += programme;
    return data.size();
}

void XmltvReader::readDeclaration(std::string_view declaration)
{
    m_declarationSeen = true;
    if (const auto encoding = attribute(declaration, "encoding"))
        m_text.setLatin1(namesLatin1(*encoding));
}

// Reads the programme opening at `at` in one pass over its tags; gives where the next element may
// start, or npos to wait for more bytes.
size_t XmltvReader::readProgramme(std::string_view data, size_t at, bool atEnd)
{
    constexpr std::string_view closing = "</programme>";
    const size_t end = tagEnd(data, at);
    if (end == npos)
        return incomplete(data, at, atEnd, true);
    if (data[end - 1] == '/') {  // an empty programme has no title
        ++m_skipped;
        return end + 1;
    }
    ProgrammeReading reading;
    for (size_t open = data.find('<', end + 1);; open = data.find('<', open + 1)) {
        if (open == npos || open + 1 >= data.size())
            return incomplete(data, at, atEnd, true);
        const char first = data[open + 1];
        if (first == '/') {
            if (data.compare(open, closing.size(), closing) != 0)
                continue;
            store(data.substr(at, end - at), reading);
            return open + closing.size();
        }
        if (first == '!' || first == '?')
            continue;
        if (opensTag(data, open, programmeTag)) {  // the next programme before this one's end: never closed
            ++m_skipped;
            return open;
        }
        const auto child = childAt(data, open);
        if (!child)
            return incomplete(data, at, atEnd, true);
        take(*child, reading);
        if (child->next == npos)
            return incomplete(data, at, atEnd, true);
        open = child->next - 1;
    }
}

void XmltvReader::take(const XmlChild &child, ProgrammeReading &reading)
{
    FullGuide::ProgrammeTexts &texts = reading.texts;
    const auto firstOf = [&](std::string_view &text, Scratch scratch) {
        if (text.empty())
            text = m_text.decoded(child.raw, m_scratch[scratch]);
    };
    if (child.name == "title") {
        firstOf(texts.title, TitleText);
    } else if (child.name == "sub-title") {
        firstOf(texts.subTitle, SubTitleText);
    } else if (child.name == "desc") {
        firstOf(texts.description, DescriptionText);
    } else if (child.name == "category") {
        firstOf(texts.category, CategoryText);
    } else if (child.name == "episode-num" && !reading.onScreenEpisode) {
        const std::string_view system = attribute(child.tag, "system").value_or("onscreen");
        if (system == "onscreen") {
            reading.onScreenEpisode = true;
            texts.episode = m_text.decoded(child.raw, m_scratch[EpisodeText]);
        } else if (system == "xmltv_ns" && texts.episode.empty()) {
            texts.episode = numberedEpisode(m_text.decoded(child.raw, m_scratch[EpisodeText]), m_scratch[NumberedEpisodeText]);
        }
    }
}

void XmltvReader::store(std::string_view tag, const ProgrammeReading &reading)
{
    const auto channel = attribute(tag, "channel");
    const auto start = attribute(tag, "start");
    const auto stop = attribute(tag, "stop");
    const auto startTime = start ? xmltvTime(*start) : std::nullopt;
    const auto stopTime = stop ? xmltvTime(*stop) : std::optional<std::int64_t>(0);
    const bool readable = channel && startTime && stopTime && !reading.texts.title.empty();
    if (readable
        && m_builder.addProgramme(m_text.decoded(*channel, m_scratch[ChannelText]), *startTime, *stopTime, reading.texts))
        ++m_read;
    else
        ++m_skipped;
}

// Reads the channel opening at `at`; gives where the next element may start, or npos to wait.
size_t XmltvReader::readChannel(std::string_view data, size_t at, bool atEnd)
{
    constexpr std::string_view closing = "</channel>";
    const size_t end = tagEnd(data, at);
    if (end == npos)
        return incomplete(data, at, atEnd, false);
    const bool empty = data[end - 1] == '/';
    const size_t close = empty ? end + 1 : data.find(closing, end);
    const size_t next = nextOpening(data, channelTag, end, close);
    if (next != npos)
        return next;  // never closed
    if (close == npos)
        return incomplete(data, at, atEnd, false);
    const auto id = attribute(data.substr(at, end - at), "id");
    std::string names;
    forEachChild(data.substr(end + 1, empty ? 0 : close - end - 1), [&](const XmlChild &child) {
        const std::string_view text = child.name == "display-name" ? m_text.decoded(child.raw, m_scratch[TitleText]) : "";
        if (!text.empty())
            names.append(names.empty() ? "" : "\n").append(text);
    });
    if (id)
        m_builder.addChannel(m_text.decoded(*id, m_scratch[ChannelText]), names);
    return empty ? end + 1 : close + closing.size();
}

} // namespace velmora
