/*
 * Turns the stored texts of personal lists into JSON objects and rejects those the lists cannot
 * read. Parsing, the object check and the member check run in that order, each reporting trouble
 * by an exception. Only the optional-returning form swallows it, so a caller that needs the reason
 * has to use the throwing one.
 */
#include "screens/player/library/stored_entry.h"

#include "core/failure.h"
#include "models/json_depth.h"

#include <array>

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

enum class Kind
{
    Text,
    Number,
    Boolean
};

struct Member
{
    const char *key;
    Kind kind;
};

// The members the lists read, with the JSON types the program writes them in; null stands for a
// missing member. Texts may also be numbers, which the content accessors read as their text.
constexpr std::array readMembers{
    Member{"contentId", Kind::Text},       Member{"contentType", Kind::Text},
    Member{"contentName", Kind::Text},     Member{"contentDescription", Kind::Text},
    Member{"cover", Kind::Text},           Member{"timestamp", Kind::Number},
    Member{"savedPosition", Kind::Number}, Member{"isEpisode", Kind::Boolean},
    Member{"episodeTitle", Kind::Text},    Member{"season", Kind::Text},
    Member{"episodeNumber", Kind::Text},   Member{"seriesId", Kind::Text},
    Member{"seriesName", Kind::Text},
};

bool hasKind(const Json &value, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return value.is_string() || value.is_number();
    case Kind::Number:
        return value.is_number();
    case Kind::Boolean:
        return value.is_boolean();
    }
    return false;
}

} // namespace

Json readStoredObject(const QString &text)
{
    Json entry = parseJsonText(text.toStdString());
    if (!entry.is_object())
        fail(QStringLiteral("Entrada não é um objeto JSON: %1").arg(text));
    return entry;
}

Json readStoredEntry(const QString &text)
{
    Json entry = readStoredObject(text);
    for (const Member &member : readMembers) {
        const auto found = entry.find(member.key);
        // Absent and null members pass: {"contentId": 7, "cover": null} is accepted, because a
        // text may be a number. {"timestamp": "12"} fails, since a string is not taken as a
        // number. Members outside the table are not checked at all.
        if (found != entry.end() && !found->is_null() && !hasKind(*found, member.kind))
            fail(QStringLiteral("Campo \"%1\" com tipo inválido").arg(QLatin1String(member.key)));
    }
    return entry;
}

std::optional<Json> usableStoredEntry(const QString &text)
{
    // Malformed JSON, a non-object and a wrong member type all end in the same empty result.
    try {
        return readStoredEntry(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace velmora
