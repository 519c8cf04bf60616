// The reading half of XtreamPlaylistService: what it makes of series-info and guide answer
// bodies, malformed ones included. Kept apart from the requests (xtream_service.cpp) and free of
// coroutines, so the fuzzing build (clang 14, which cannot build coroutines with its sanitizers)
// compiles the very same readers.
#include "services/xtream_service.h"

#include "core/console_log.h"
#include "models/base64_text.h"
#include "models/json_depth.h"
#include "models/json_text.h"
#include "services/xtream_decode.h"

namespace velmora {

namespace {

// Control characters U+0000-U+001F and U+007F-U+009F, removed from the UTF-8 bytes.
QByteArray withoutControlCharacters(const QByteArray &utf8)
{
    QByteArray kept;
    kept.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        // Each byte is judged alone. The bytes of longer UTF-8 characters are all 0x80 or above,
        // so the single-byte test can't cut into one. Tab and line feed go too, even inside string
        // values.
        const auto byte = uchar(utf8[i]);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        // U+0080 to U+009F are the pairs C2 80 to C2 9F in UTF-8. C2 85 is dropped whole, while C2
        // A0, a no-break space, is kept. Both bytes must go, since a lone C2 would be invalid
        // UTF-8.
        if (byte == 0xC2 && i + 1 < utf8.size() && uchar(utf8[i + 1]) >= 0x80 && uchar(utf8[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        kept.append(char(byte));
    }
    return kept;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "\XXXX" (four hex digits) becomes the escape "\uXXXX".
QByteArray withUnicodeEscapes(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text[i]);
        if (text[i] == '\\' && i + 4 < text.size() && std::all_of(text.begin() + i + 1, text.begin() + i + 5, isHexDigit))
            result.append('u');
    }
    return result;
}

// The same ranges as withoutControlCharacters, tested on UTF-16 units. Surrogates lie far above
// them, so pairs stay intact.
bool isControlCharacter(QChar c)
{
    return c.unicode() <= 0x1F || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

QList<Episode> XtreamPlaylistService::readSeriesInfo(const QByteArray &utf8)
{
    // The parser owns the memory that the decoded element points into, so it has to live until
    // decodeEpisodes has returned.
    simdjson::dom::parser parser = depthLimitedParser();
    const auto answer = _safeJsonDecode(parser, utf8);
    return answer ? decodeEpisodes(*answer) : QList<Episode>();
}

// Gives an element that is valid only while the caller's parser lives and parses nothing else. The
// bytes are tried as they came, and only a failure costs the cleaned copies and a second parse.
std::optional<simdjson::dom::element> XtreamPlaylistService::_safeJsonDecode(simdjson::dom::parser &parser,
                                                                             const QByteArray &utf8)
{
    simdjson::dom::element value;
    if (parser.parse(utf8.constData(), size_t(utf8.size())).get(value) == simdjson::SUCCESS)
        return value;
    logLine(QStringLiteral("⚠️ JSON inválido detectado. Tentando limpar..."));
    // Control characters go first: one that sits between a backslash and its digits would
    // otherwise hide the sequence from withUnicodeEscapes.
    const QByteArray cleaned = withUnicodeEscapes(withoutControlCharacters(utf8));
    if (parser.parse(cleaned.constData(), size_t(cleaned.size())).get(value) == simdjson::SUCCESS)
        return value;
    return std::nullopt;
}

// One exception, from the parse or from a single item, gives an empty list, even when earlier
// items were already read.
QList<EpgProgram> XtreamPlaylistService::readShortEpg(const QString &text, const QString &channelId)
{
    try {
        auto listings = parseJsonText(_cleanJsonResponse(text).toStdString());
        if (!listings.is_array())
            return {};
        logLine(QStringLiteral("✅ EPG é LISTA com %1 programas").arg(listings.size()));
        QList<EpgProgram> programs;
        // Taken by non-const reference because readGuideItem rewrites the element in place.
        for (auto &element : listings)
            programs.append(readGuideItem(element, channelId));
        return programs;
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao decodificar JSON: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

EpgProgram XtreamPlaylistService::readGuideItem(nlohmann::ordered_json &element, const QString &channelId)
{
    nlohmann::ordered_json &item = _castToMapStringDynamic(element);
    // Decoded texts are written back into the item, so fromXtreamJson finds plain text under
    // "title" and "description". Text that isn't strict Base64 comes back from _decodeBase64
    // unchanged. An empty result leaves the item's own value alone.
    const QString title = _decodeBase64(firstText(item, {"title"}).value_or(QString()));
    if (!title.isEmpty())
        item["title"] = title.toStdString();
    const QString description = firstText(item, {"description", "desc"}).value_or(QString());
    if (!description.isEmpty()) {
        const QString decoded = _decodeBase64(description);
        if (!decoded.isEmpty())
            item["description"] = decoded.toStdString();
    }
    return EpgProgram::fromXtreamJson(item, channelId);
}

QString XtreamPlaylistService::_cleanJsonResponse(const QString &text)
{
    QString cleaned = text;
    cleaned.removeIf(isControlCharacter);
    cleaned.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    cleaned.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (cleaned.startsWith(QChar(0xFEFF)))
        cleaned.remove(0, 1);
    // Cuts the list out of whatever surrounds it: {"a":[1,2]} gives [1,2]. Without a '[' before a
    // ']' the whole text is returned, and readShortEpg's array test or its catch then yields an
    // empty list.
    const qsizetype first = cleaned.indexOf(u'[');
    const qsizetype last = cleaned.lastIndexOf(u']');
    if (first >= 0 && last >= 0 && first < last)
        return cleaned.mid(first, last - first + 1);
    return cleaned;
}

// A value that isn't an object is replaced in place by an empty one. Assigning item["title"] to a
// string or number would throw, and readShortEpg would then lose the whole list.
nlohmann::ordered_json &XtreamPlaylistService::_castToMapStringDynamic(nlohmann::ordered_json &value)
{
    if (!value.is_object())
        value = nlohmann::ordered_json::object();
    return value;
}

QString XtreamPlaylistService::_decodeBase64(const QString &text)
{
    return decodeStrictBase64(text).value_or(text);
}

} // namespace velmora
