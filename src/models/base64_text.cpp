/*
 * Decodes base64 texts strictly and hands back the input when the result does not meet the rule of
 * its kind. Both display functions go through decodeStrictBase64 and differ only in what they ask
 * of the decoded text.
 */
#include "models/base64_text.h"

#include "models/pattern_chars.h"

#include <QByteArray>
#include <simdjson.h>

namespace velmora {

namespace {

bool isBase64Character(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+'
        || u == '/' || u == '=';
}

bool isBase64Alphabet(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isBase64Character);
}

// [A-Za-zÀ-ÖØ-öø-ÿ0-9\s]
bool isReadableCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
        || (u >= 0xC0 && u <= 0xD6) || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFF)
        || isPatternSpace(c);
}

} // namespace

std::optional<QString> decodeStrictBase64(const QString &text)
{
    // The alphabet test also refuses an empty text and makes toLatin1() below lossless.
    if (!isBase64Alphabet(text) || text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == u'=')
        ++padding;
    const qsizetype firstEquals = text.indexOf(u'=');
    // Equals signs may only form a tail of one or two: "QQ==" passes with the first at 2, while
    // "Q=Q=" fails because 1 is before 3.
    if (padding > 2 || (firstEquals >= 0 && firstEquals < text.size() - padding))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Checked on the bytes, because fromUtf8() would turn bad sequences into U+FFFD instead of
    // failing.
    if (!decoded || !simdjson::validate_utf8(decoded.decoded.constData(), size_t(decoded.decoded.size())))
        return std::nullopt;
    return QString::fromUtf8(decoded.decoded);
}

QString decodeEpisodeBase64(const QString &text)
{
    const auto decoded = decodeStrictBase64(text);
    // Four base64 characters hold at most three bytes, so a plain word such as "Casa" is never
    // replaced.
    return decoded && decoded->size() > 3 ? *decoded : text;
}

QString decodeGuideBase64(const QString &text)
{
    const auto decoded = decodeStrictBase64(text);
    if (!decoded || decoded->size() <= 3 || decoded->contains(QChar::ReplacementCharacter)
        || std::none_of(decoded->begin(), decoded->end(), isReadableCharacter))
        return text;
    return *decoded;
}

} // namespace velmora
