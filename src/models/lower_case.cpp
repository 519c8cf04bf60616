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

} // namespace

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
