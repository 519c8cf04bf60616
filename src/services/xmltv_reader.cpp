#include "services/xmltv_reader.h"

#include "services/xmltv_time.h"

#include <QByteArray>

#include <charconv>
#include <optional>

namespace velmora {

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
    for (size_t i = data.find_first_of("\"'>", at); i != npos; i = data.find_first_of("\"'>", i + 1)) {
        if (data[i] == '>')
            return i;
        i = data.find(data[i], i + 1);
        if (i == npos)
            return npos;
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

// Calls visit(name, startTag, rawText) for every element opened in content, with the character
// data up to the next tag (CDATA sections included). End tags, comments and the like are passed by.
template<typename Visit>
void forEachChild(std::string_view content, Visit visit)
{
    for (size_t open = content.find('<'); open != npos && open + 1 < content.size();) {
        const char first = content[open + 1];
        if (first == '/' || first == '!' || first == '?') {
            open = content.find('<', open + 1);
            continue;
        }
        const size_t end = tagEnd(content, open);
        if (end == npos)
            return;
        const std::string_view tag = content.substr(open, end - open);
        const std::string_view name = tag.substr(1, std::min(tag.find_first_of(" \t\r\n/", 1), tag.size()) - 1);
        size_t next = content.find('<', end + 1);
        while (next != npos && content.compare(next, cdataStart.size(), cdataStart) == 0) {
            const size_t cdataEnd = content.find("]]>", next);
            next = cdataEnd == npos ? npos : content.find('<', cdataEnd + 3);
        }
        const bool empty = content[end - 1] == '/';
        visit(name, tag, empty ? std::string_view() : content.substr(end + 1, std::min(next, content.size()) - end - 1));
        open = next;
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
    if (m_pending.empty()) {
        m_pending.assign(bytes.substr(readElements(bytes, false)));
        return;
    }
    m_pending.append(bytes);
    m_pending.erase(0, readElements(m_pending, false));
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
        for (const std::string_view name : {programmeTag, channelTag}) {
            if (opensTag(data, open, name)) {
                at = readElement(data, open, name, atEnd);
                break;
            }
        }
        if (at > open) {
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

// Reads the element opening at `at`; gives where the next one may start, or npos to wait for more.
size_t XmltvReader::readElement(std::string_view data, size_t at, std::string_view name, bool atEnd)
{
    const bool programme = name == programmeTag;
    const size_t end = tagEnd(data, at);
    if (end == npos && !atEnd && data.size() - at <= largestElement)
        return npos;
    if (end == npos) {
        m_skipped += programme;
        return data.size();
    }
    if (data[end - 1] == '/') {  // an empty element: a channel without names, a programme without title
        if (programme)
            ++m_skipped;
        else
            readChannel(data.substr(at, end + 1 - at));
        return end + 1;
    }
    const std::string closing = "</" + std::string(name) + ">";
    const size_t close = data.find(closing, end);
    // The next element opening before this one's end: this one was never closed.
    const size_t next = nextOpening(data, name, end, close);
    if (next != npos) {
        m_skipped += programme;
        return next;
    }
    if (close == npos) {
        if (!atEnd && data.size() - at <= largestElement)
            return npos;
        m_skipped += programme;
        return data.size();
    }
    const std::string_view element = data.substr(at, close + closing.size() - at);
    if (programme)
        readProgramme(element);
    else
        readChannel(element);
    return close + closing.size();
}

void XmltvReader::readDeclaration(std::string_view declaration)
{
    m_declarationSeen = true;
    if (const auto encoding = attribute(declaration, "encoding"))
        m_text.setLatin1(namesLatin1(*encoding));
}

void XmltvReader::readProgramme(std::string_view element)
{
    const size_t end = tagEnd(element, 0);
    const std::string_view tag = element.substr(0, end);
    const auto channel = attribute(tag, "channel");
    const auto start = attribute(tag, "start");
    const auto stop = attribute(tag, "stop");
    const auto startTime = start ? xmltvTime(*start) : std::nullopt;
    const auto stopTime = stop ? xmltvTime(*stop) : std::optional<std::int64_t>(0);
    FullGuide::ProgrammeTexts texts;
    bool onScreenEpisode = false;
    forEachChild(element.substr(end + 1), [&](std::string_view name, std::string_view childTag, std::string_view raw) {
        const auto firstOf = [&](std::string_view &text, Scratch scratch) {
            if (text.empty())
                text = m_text.decoded(raw, m_scratch[scratch]);
        };
        if (name == "title")
            firstOf(texts.title, TitleText);
        else if (name == "sub-title")
            firstOf(texts.subTitle, SubTitleText);
        else if (name == "desc")
            firstOf(texts.description, DescriptionText);
        else if (name == "category")
            firstOf(texts.category, CategoryText);
        else if (name == "episode-num" && !onScreenEpisode) {
            const std::string_view system = attribute(childTag, "system").value_or("onscreen");
            if (system == "onscreen") {
                onScreenEpisode = true;
                texts.episode = m_text.decoded(raw, m_scratch[EpisodeText]);
            } else if (system == "xmltv_ns" && texts.episode.empty()) {
                texts.episode = numberedEpisode(m_text.decoded(raw, m_scratch[EpisodeText]), m_scratch[NumberedEpisodeText]);
            }
        }
    });
    const bool readable = channel && startTime && stopTime && !texts.title.empty();
    if (readable && m_builder.addProgramme(m_text.decoded(*channel, m_scratch[ChannelText]), *startTime, *stopTime, texts))
        ++m_kept;
    else
        ++m_skipped;
}

void XmltvReader::readChannel(std::string_view element)
{
    const size_t end = tagEnd(element, 0);
    const auto id = attribute(element.substr(0, end), "id");
    if (!id)
        return;
    std::string names;
    forEachChild(element.substr(end + 1), [&](std::string_view name, std::string_view, std::string_view raw) {
        if (name != "display-name")
            return;
        const std::string_view text = m_text.decoded(raw, m_scratch[TitleText]);
        if (!text.empty())
            names.append(names.empty() ? "" : "\n").append(text);
    });
    m_builder.addChannel(m_text.decoded(*id, m_scratch[ChannelText]), names);
}

} // namespace velmora
