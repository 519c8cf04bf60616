#include "models/lower_case.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora {

namespace {

// Within Latin-1 only A-Z and À-Þ (except ×) have lower-case forms, each 0x20 above. Branch-free,
// so the loops below vectorise.
char16_t lowerLatin1(char16_t c)
{
    const bool upper = char16_t(c - u'A') < 26 || (char16_t(c - 0xC0) < 0x1F && c != 0xD7);
    return char16_t(c + (upper ? 0x20 : 0));
}

std::u16string_view charsOf(const QString &text)
{
    return {QStringView(text).utf16(), size_t(text.size())};
}

// Whether every character is within Latin-1, in a pass without an early exit (it vectorises).
bool withinLatin1(const QString &text)
{
    char16_t bits = 0;
    for (const char16_t c : charsOf(text))
        bits |= c;
    return bits <= 0xFF;
}

template<typename Map>
void mapChars(const QString &text, QString &out, Map map)
{
    const std::u16string_view in = charsOf(text);
    std::transform(in.begin(), in.end(), reinterpret_cast<char16_t *>(out.data()), map);
}

// The eight ASCII bytes of word lower-cased (spaces as "_" too with underscores): A-Z are the bytes
// from 0x41 that stay below 0x5B, found for all eight at once by adding to each.
std::uint64_t lowerAscii(std::uint64_t word, bool underscores)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highBits = ones * 0x80;
    const std::uint64_t upper = ((word + ones * (0x80 - 'A')) ^ (word + ones * (0x80 - 'Z' - 1))) & highBits;
    word |= upper >> 2;
    if (underscores) {
        const std::uint64_t spaceless = word ^ (ones * ' ');
        const std::uint64_t spaces = ~(((spaceless & ~highBits) + ~highBits) | spaceless) & highBits;
        word ^= (spaces >> 7) * (' ' ^ '_');
    }
    return word;
}

// The length of the well-formed UTF-8 character at the front of utf8 (past U+00FF) when lower-casing
// leaves it as it is, else 0. Every character that Qt's simple mapping keeps is kept by its full
// mapping too, but for U+0130 (İ becomes i and a combining dot); the byte-order mark is left to Qt.
size_t caselessCharacterLength(std::string_view utf8)
{
    const auto byte = [utf8](size_t at) { return at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0u; };
    const unsigned lead = byte(0);
    const size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0)
        return 0;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    char32_t code = lead & (0x7F >> length);
    for (size_t at = 1; at < length; ++at) {
        const unsigned next = byte(at);
        if (next < (at == 1 ? low : 0x80) || next > (at == 1 ? high : 0xBF))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool kept = code != 0x130 && code != 0xFEFF && QChar::toLower(code) == code;
    return kept ? length : 0;
}

// Lowers ASCII, two-byte Latin-1 characters and characters without case of utf8 onto out (the same
// number of bytes); false, with out unfinished, at the first byte of anything else.
bool appendLatin1LowerCase(std::string &out, std::string_view utf8, bool underscores)
{
    const size_t start = out.size();
    out.resize(start + utf8.size());
    char *lowered = out.data() + start;
    for (size_t at = 0; at < utf8.size(); ++at) {
        std::uint64_t word;
        if (at + 8 <= utf8.size() && (std::memcpy(&word, utf8.data() + at, 8), !(word & 0x8080808080808080ull))) {
            word = lowerAscii(word, underscores);
            std::memcpy(lowered + at, &word, 8);
            at += 7;
            continue;
        }
        // An ASCII tail shorter than a word: the text's last eight bytes lowered again, which gives
        // the bytes before the tail what they already hold.
        if (at + 8 > utf8.size() && utf8.size() >= 8
            && (std::memcpy(&word, utf8.data() + utf8.size() - 8, 8), !(word & 0x8080808080808080ull))) {
            word = lowerAscii(word, underscores);
            std::memcpy(lowered + utf8.size() - 8, &word, 8);
            break;
        }
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            const char lower = char(byte - 'A' < 26u ? byte + 0x20 : byte);
            lowered[at] = underscores && lower == ' ' ? '_' : lower;
            continue;
        }
        if (byte != 0xC2 && byte != 0xC3) {
            const size_t length = caselessCharacterLength(utf8.substr(at));
            if (length == 0)
                return false;
            std::memcpy(lowered + at, utf8.data() + at, length);
            at += length - 1;
            continue;
        }
        // U+0080..U+00FF: lead byte C2 or C3 and one continuation byte.
        if (at + 1 == utf8.size())
            return false;
        const auto next = static_cast<unsigned char>(utf8[at + 1]);
        if ((next & 0xC0) != 0x80)
            return false;
        // À..Þ except × (U+00C0..U+00DE, U+00D7) lower to 0x20 above.
        const bool upper = byte == 0xC3 && next <= 0x9E && next != 0x97;
        lowered[at] = char(byte);
        lowered[at + 1] = char(upper ? next + 0x20 : next);
        ++at;
    }
    return true;
}

template<typename QtForm>
void appendLowered(std::string &out, std::string_view utf8, bool underscores, QtForm qtForm)
{
    const size_t start = out.size();
    if (appendLatin1LowerCase(out, utf8, underscores))
        return;
    out.resize(start);
    out += qtForm(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))).toStdString();
}

} // namespace

void appendLowerCased(std::string &out, std::string_view utf8)
{
    appendLowered(out, utf8, false, [](const QString &text) { return lowerCased(text); });
}

void appendUnderscoredLowerCase(std::string &out, std::string_view utf8)
{
    appendLowered(out, utf8, true, [](const QString &text) { return underscoredLowerCase(text); });
}

QString lowerCased(const QString &text)
{
    if (!withinLatin1(text))
        return text.toLower();
    QString lower(text.size(), Qt::Uninitialized);
    mapChars(text, lower, lowerLatin1);
    return lower;
}

QString underscoredLowerCase(const QString &text, qsizetype room)
{
    QString key;
    if (!withinLatin1(text)) {
        key = text.toLower().replace(u' ', u'_');
        key.reserve(key.size() + room);
        return key;
    }
    key.reserve(text.size() + room);
    key.resize(text.size());
    mapChars(text, key, [](char16_t c) {
        const char16_t lower = lowerLatin1(c);
        return lower == u' ' ? u'_' : lower;
    });
    return key;
}

} // namespace velmora
