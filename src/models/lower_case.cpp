#include "models/lower_case.h"

#include <algorithm>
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

// Lowers ASCII and two-byte Latin-1 characters of utf8 onto out; false, with out unfinished, at
// the first byte of anything else.
bool appendLatin1LowerCase(std::string &out, std::string_view utf8, bool underscores)
{
    for (size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            const char lower = char(byte - 'A' < 26u ? byte + 0x20 : byte);
            out.push_back(underscores && lower == ' ' ? '_' : lower);
            continue;
        }
        // U+0080..U+00FF: lead byte C2 or C3 and one continuation byte.
        if ((byte != 0xC2 && byte != 0xC3) || at + 1 == utf8.size())
            return false;
        const auto next = static_cast<unsigned char>(utf8[at + 1]);
        if ((next & 0xC0) != 0x80)
            return false;
        // À..Þ except × (U+00C0..U+00DE, U+00D7) lower to 0x20 above.
        const bool upper = byte == 0xC3 && next <= 0x9E && next != 0x97;
        out.push_back(char(byte));
        out.push_back(char(upper ? next + 0x20 : next));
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
