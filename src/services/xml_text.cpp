/*
 * Turns the raw bytes of XML character data into trimmed UTF-8 text. XmlText::decoded() hands text
 * without markup straight back when the input is not Latin-1; otherwise it splits the text at
 * CDATA sections, sending the parts outside through appendWithReferences() and the parts inside
 * through appendRaw(). Both write to the caller's scratch string, and m_latin1 decides whether
 * bytes are copied or converted.
 */
#include "services/xml_text.h"

#include <charconv>
#include <cstdint>

namespace velmora {

namespace {

constexpr std::string_view cdataStart = "<![CDATA[";
constexpr std::string_view cdataEnd = "]]>";

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Writes one to four bytes by the size of the code point: 0xE9 gives C3 A9, and 0x20AC gives E2 82
// AC. The caller must pass no more than 0x10FFFF, as no range is checked here.
void appendUtf8(std::string &out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

// The code point of "#123" or "#x7B"; nothing for one that is no character.
std::uint32_t characterReference(std::string_view name)
{
    // Zero can stand for "no character" because a reference to code point 0 is refused as well.
    if (name.size() < 2 || name.front() != '#')
        return 0;
    name.remove_prefix(1);
    const bool hex = name.front() == 'x' || name.front() == 'X';
    if (hex)
        name.remove_prefix(1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value, hex ? 16 : 10);
    const bool character = value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    // The whole name must be digits, so "#12a" is refused, as are a bare "#x", a number too large
    // for 32 bits and the surrogates 0xD800 to 0xDFFF.
    return error == std::errc() && end == name.data() + name.size() && character ? value : 0;
}

// The text a reference between '&' and ';' stands for; empty for one that is unknown.
std::string_view namedEntity(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    for (const auto &[entity, text] : entities) {
        if (name == entity)
            return text;
    }
    return {};
}

} // namespace

std::string_view trimmedXml(std::string_view raw)
{
    while (!raw.empty() && isXmlSpace(raw.front()))
        raw.remove_prefix(1);
    while (!raw.empty() && isXmlSpace(raw.back()))
        raw.remove_suffix(1);
    return raw;
}

// The result points either into raw or into scratch, so both must outlive it and scratch must not
// be reused while it is read. "A &amp; B<![CDATA[<b>]]>" gives "A & B<b>".
std::string_view XmlText::decoded(std::string_view raw, std::string &scratch) const
{
    raw = trimmedXml(raw);
    // Two plain scans: find_first_of would test every byte against a set.
    const bool plain = raw.find('&') == std::string_view::npos && raw.find('<') == std::string_view::npos;
    if (plain && !m_latin1)
        return raw;
    scratch.clear();
    while (!raw.empty()) {
        const size_t cdata = raw.find(cdataStart);
        appendWithReferences(scratch, raw.substr(0, cdata));
        if (cdata == std::string_view::npos)
            break;
        raw.remove_prefix(cdata + cdataStart.size());
        const size_t end = raw.find(cdataEnd);
        appendRaw(scratch, raw.substr(0, end));
        // A CDATA section without an end takes all the remaining text.
        raw.remove_prefix(end == std::string_view::npos ? raw.size() : end + cdataEnd.size());
    }
    // Trimmed again because CDATA sections and references such as "&#32;" can put white space at
    // the ends.
    return trimmedXml(scratch);
}

void XmlText::appendRaw(std::string &out, std::string_view raw) const
{
    if (!m_latin1) {
        out += raw;
        return;
    }
    // A Latin-1 byte equals its code point. The cast matters where char is signed: 0xE9 would
    // otherwise become a huge value.
    for (const char c : raw)
        appendUtf8(out, static_cast<unsigned char>(c));
}

// Replaces the references of the five named entities and of characters; anything else after an
// '&' (an entity the document's own type declares, a stray ampersand) stays as written.
void XmlText::appendWithReferences(std::string &out, std::string_view raw) const
{
    while (!raw.empty()) {
        const size_t amp = raw.find('&');
        appendRaw(out, raw.substr(0, amp));
        if (amp == std::string_view::npos)
            return;
        raw.remove_prefix(amp);
        const size_t semicolon = raw.find(';');
        // Without a semicolon the name is empty, which neither lookup accepts, so the ampersand is
        // kept.
        const std::string_view name = raw.substr(1, semicolon == std::string_view::npos ? 0 : semicolon - 1);
        if (const std::uint32_t codePoint = characterReference(name)) {
            appendUtf8(out, codePoint);
        } else if (const std::string_view text = namedEntity(name); !text.empty()) {
            out += text;
        } else {
            out += '&';
            // Steps over the ampersand alone, so a reference behind a stray one is still found: "&
            // &lt;" gives "& <".
            raw.remove_prefix(1);
            continue;
        }
        // A semicolon surely exists here, since a name was recognised. The replacement is not
        // scanned again, so "&amp;lt;" gives "&lt;".
        raw.remove_prefix(semicolon + 1);
    }
}

} // namespace velmora
