/*
 * Turns a Backup into marked JSON text and back. Writing maps each QVariant to the nearest JSON
 * kind. Reading goes from the outside in: size, syntax, marker and version first, then the
 * program's settings, then each provider. Whatever does not fit goes through refuse(), which
 * throws, so the caller gets a whole Backup or none.
 */
#include "services/backup_document.h"

#include "core/failure.h"
#include "models/json_depth.h"

#include <limits>
#include <optional>

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

// Its value is the format version, so one member both identifies the file and tells whether this
// program can read it.
const char *const markerKey = "velmora_backup";

// Being noreturn, it can end a function that must return a value, as in valueFromJson().
[[noreturn]] void refuse(const QString &why)
{
    throw Failure(QStringLiteral("Backup não importado: %1").arg(why));
}

Json valueToJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    // Integer kinds are all written as 64-bit numbers, so an Int 5 is read back as a LongLong 5.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QStringList: {
        Json list = Json::array();
        for (const QString &text : value.toStringList())
            list.push_back(text.toStdString());
        return list;
    }
    default:
        // Plain strings land here, as does every type not listed above, in its text form.
        return value.toString().toStdString();
    }
}

Json mapToJson(const QVariantMap &map)
{
    Json object = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it)
        object[it.key().toStdString()] = valueToJson(it.value());
    return object;
}

// JSON integers that a 64-bit signed number holds; none for anything else (a bigger unsigned one).
std::optional<qint64> integer(const Json &json)
{
    if (!json.is_number_integer())
        return std::nullopt;
    // is_number_integer() is also true for unsigned values, so the range is tested before the
    // signed read, which would wrap: 9223372036854775807 passes, 9223372036854775808 gives none.
    if (json.is_number_unsigned() && json.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return json.get<qint64>();
}

QString text(const Json &json)
{
    return QString::fromStdString(json.get<std::string>());
}

QVariant valueFromJson(const Json &json, const QString &key)
{
    if (json.is_string())
        return text(json);
    if (json.is_boolean())
        return json.get<bool>();
    // An integer too big for 64 signed bits is not a float either, so it falls through to the
    // refusal at the end, as do null and objects.
    if (const auto number = integer(json))
        return QVariant::fromValue(*number);
    if (json.is_number_float())
        return json.get<double>();
    if (json.is_array()) {
        QStringList list;
        for (const Json &item : json) {
            if (!item.is_string())
                refuse(QStringLiteral("valor inválido em \"%1\"").arg(key));
            list.append(text(item));
        }
        return list;
    }
    refuse(QStringLiteral("valor inválido em \"%1\"").arg(key));
}

QVariantMap mapFromJson(const Json &json, const char *name)
{
    // Callers pass null for an absent member, so a missing map and an explicit null both read as
    // empty.
    if (json.is_null())
        return {};
    if (!json.is_object())
        refuse(QStringLiteral("\"%1\" não é uma lista de valores").arg(QLatin1String(name)));
    QVariantMap map;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        map.insert(key, valueFromJson(it.value(), key));
    }
    return map;
}

Json providerToJson(const ProviderBackup &backup)
{
    // The JSON library reads a braced list of pairs that start with a string as an object, not as
    // an array.
    return Json{{"provider", backup.provider.toJson()},
                {"username", backup.username.toStdString()},
                {"settings", mapToJson(backup.settings)},
                {"personal", mapToJson(backup.personal)}};
}

ProviderBackup providerFromJson(const Json &json)
{
    if (!json.is_object() || !json.contains("provider") || !json["provider"].is_object())
        refuse(QStringLiteral("um provedor sem seus dados"));
    ProviderBackup backup;
    try {
        backup.provider = ProviderConfig::fromJson(json["provider"]);
    } catch (const std::exception &error) {
        // Rethrown through refuse() so that the user sees the same opening words as for the other
        // refusals.
        refuse(QStringLiteral("provedor ilegível (%1)").arg(failureText(error)));
    }
    const Json username = json.value("username", Json());
    if (!username.is_null() && !username.is_string())
        refuse(QStringLiteral("usuário inválido"));
    // A missing or null username becomes an empty text; a number or any other kind was refused
    // above.
    backup.username = username.is_string() ? text(username) : QString();
    backup.settings = mapFromJson(json.value("settings", Json()), "settings");
    backup.personal = mapFromJson(json.value("personal", Json()), "personal");
    return backup;
}

Json parseOurs(const QByteArray &bytes)
{
    // Tested before parsing, so an oversized file costs no parse; exactly 67108864 bytes still
    // pass.
    if (bytes.size() > BackupDocument::maxBytes)
        refuse(QStringLiteral("o arquivo é grande demais para ser um backup do Velmora Player"));
    Json json;
    try {
        json = parseJsonText(std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const std::exception &) {
        refuse(QStringLiteral("o arquivo não é um backup do Velmora Player ou está incompleto"));
    }
    if (!json.is_object() || !json.contains(markerKey) || !json[markerKey].is_number_integer())
        refuse(QStringLiteral("o arquivo não é um backup do Velmora Player"));
    const auto marker = integer(json[markerKey]);
    // With version 1, a marker of 2 is refused as newer, and so is one too big for integer() to
    // hold.
    if (!marker || *marker > BackupDocument::version)
        refuse(QStringLiteral("o backup vem de uma versão mais nova do Velmora Player"));
    return json;
}

} // namespace

QByteArray BackupDocument::write(const Backup &backup)
{
    Json providers = Json::array();
    for (const ProviderBackup &provider : backup.providers)
        providers.push_back(providerToJson(provider));
    // ordered_json keeps the order of insertion, so the marker is the first member in the file.
    const Json json{{markerKey, version}, {"settings", mapToJson(backup.settings)}, {"providers", providers}};
    return QByteArray::fromStdString(json.dump(2));
}

Backup BackupDocument::read(const QByteArray &bytes)
{
    const Json json = parseOurs(bytes);
    Backup backup;
    backup.settings = mapFromJson(json.value("settings", Json()), "settings");
    // Unlike the maps, only an absent list counts as empty; an explicit null is not an array and
    // is refused.
    const Json providers = json.value("providers", Json::array());
    if (!providers.is_array())
        refuse(QStringLiteral("a lista de provedores está ilegível"));
    for (const Json &provider : providers)
        backup.providers.append(providerFromJson(provider));
    return backup;
}

} // namespace velmora
