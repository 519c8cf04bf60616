#include "models/provider_config.h"

#include "core/failure.h"
#include "models/address_scheme.h"

#include <QCryptographicHash>
#include <array>
#include <cctype>
#include <initializer_list>

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

// The text form of a JSON value as stored records expect it: strings as they are, numbers as
// their decimal text, anything else in its JSON spelling.
QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// The first of the keys whose value is present and not null.
const Json *firstPresent(const Json &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const auto found = json.find(key);
        if (found != json.end() && !found->is_null())
            return &*found;
    }
    return nullptr;
}

QString readText(const Json &json, std::initializer_list<const char *> keys, const QString &fallback = {})
{
    const Json *value = firstPresent(json, keys);
    return value ? textOf(*value) : fallback;
}

// The provider's base address (the playlist's, for the M3U kind) receives the credentials and begins
// every stream address, so it must be a web address, and the host it names must be the one it goes
// to: with user info ("provider@otherhost") a directory entry that looks like the provider's would
// send the login elsewhere. An empty one stays readable: the main screen refuses incomplete records
// itself.
QString readProviderAddress(const Json &json)
{
    QString address = readText(json, {"dns_url", "dnsUrl"});
    if (address.isEmpty())
        return address;
    if (const auto reason = webAddressRefusal(address))
        fail(QStringLiteral("Endereço do provedor recusado: %1").arg(*reason));
    return address;
}

bool readActive(const Json &json)
{
    const Json *value = firstPresent(json, {"active"});
    if (!value)
        return true;
    if (!value->is_boolean())
        fail(QStringLiteral("Campo \"active\" inválido: %1").arg(QString::fromStdString(value->dump())));
    return value->get<bool>();
}

} // namespace

QString ProviderConfig::storageKey() const
{
    const QByteArray digest = QCryptographicHash::hash(m_id.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}

ProviderConfig::ProviderConfig(QString id, QString name, QString dnsUrl, QString authType,
                               std::optional<QString> logo, QString primaryColor, QString secondaryColor,
                               bool active)
    : m_id(std::move(id)), m_name(std::move(name)), m_dnsUrl(std::move(dnsUrl)),
      m_authType(std::move(authType)), m_kind(providerKindOf(m_authType)), m_logo(std::move(logo)),
      m_primaryColor(std::move(primaryColor)), m_secondaryColor(std::move(secondaryColor)), m_active(active)
{
}

ProviderConfig ProviderConfig::fromJson(const Json &json)
{
    if (!json.is_object())
        fail(QStringLiteral("Provedor não é um objeto JSON"));
    const Json *logo = firstPresent(json, {"logo"});
    return ProviderConfig(
        readText(json, {"id"}), readText(json, {"provider_name", "name"}), readProviderAddress(json),
        readText(json, {"auth_type", "authType"}, QStringLiteral("xtream")),
        logo ? std::optional<QString>(textOf(*logo)) : std::nullopt,
        readText(json, {"primary_color", "primaryColor"}, QStringLiteral("#FF0000")),
        readText(json, {"secondary_color", "secondaryColor"}, QStringLiteral("#FFA500")), readActive(json));
}

Json ProviderConfig::toJson() const
{
    Json json = Json::object();
    json["id"] = m_id.toStdString();
    json["provider_name"] = m_name.toStdString();
    json["dns_url"] = m_dnsUrl.toStdString();
    json["auth_type"] = m_authType.toStdString();
    json["logo"] = m_logo ? Json(m_logo->toStdString()) : Json(nullptr);
    json["primary_color"] = m_primaryColor.toStdString();
    json["secondary_color"] = m_secondaryColor.toStdString();
    json["active"] = m_active;
    return json;
}

QColor ProviderConfig::accentColor() const
{
    return accentColorOf(m_primaryColor);
}

QColor accentColorOf(const QString &primaryColor)
{
    return readProviderColor(primaryColor).value_or(QColor(QStringLiteral("#2196F3")));
}

std::optional<QColor> readProviderColor(const QString &text)
{
    // "FF" + up to 14 digits still fits a 64-bit number; the colour keeps the low 32 bits (ARGB).
    const QString digits = text.mid(1);
    if (digits.isEmpty() || digits.size() > 14)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c.unicode() > 0x7F || !std::isxdigit(int(c.unicode())))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = (QStringLiteral("FF") + digits).toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

} // namespace velmora
