#include "models/lower_case.h"

namespace velmora {

namespace {

// Within Latin-1 only A-Z and À-Þ (except ×) have lower-case forms, each 0x20 above.
char16_t lowerLatin1(char16_t c)
{
    const bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? char16_t(c + 0x20) : c;
}

} // namespace

QString lowerCased(const QString &text)
{
    QString lower(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(lower.data());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return text.toLower();
        *out++ = lowerLatin1(c.unicode());
    }
    return lower;
}

QString underscoredLowerCase(const QString &text, qsizetype room)
{
    QString key;
    key.reserve(text.size() + room);
    key.resize(text.size());
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            key = text.toLower().replace(u' ', u'_');
            key.reserve(key.size() + room);
            return key;
        }
        const char16_t lower = lowerLatin1(c.unicode());
        *out++ = lower == u' ' ? u'_' : lower;
    }
    return key;
}

} // namespace velmora
