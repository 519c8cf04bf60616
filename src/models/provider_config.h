#pragma once

#include "models/provider_kind.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace velmora {

// One IPTV provider as the directory delivers it and the login store keeps it. Immutable once read;
// views reach its fields as properties of the QML value type `providerConfig`.
class ProviderConfig
{
    Q_GADGET
    QML_VALUE_TYPE(providerConfig)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString dnsUrl READ dnsUrl CONSTANT)
    Q_PROPERTY(QString authType READ authType CONSTANT)
    Q_PROPERTY(QString logo READ logoText CONSTANT)
    Q_PROPERTY(QString primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QString secondaryColor READ secondaryColor CONSTANT)
    Q_PROPERTY(bool active READ active CONSTANT)
    // The primary colour as the login button and provider tiles use it: blue when unreadable.
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)

public:
    ProviderConfig() = default;
    ProviderConfig(QString id, QString name, QString dnsUrl, QString authType, std::optional<QString> logo,
                   QString primaryColor, QString secondaryColor, bool active);

    // Tries each field's keys in order, taking the first present non-null value as text (numbers
    // as decimal text). Throws Failure when "active" is present, not null and not a boolean, and
    // when the address is present but not an http or https address.
    static ProviderConfig fromJson(const nlohmann::ordered_json &json);
    // Always the first key of each field, every field written (a missing logo as null).
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &dnsUrl() const { return m_dnsUrl; }
    [[nodiscard]] const QString &authType() const { return m_authType; }
    // The kind the auth type names, read once with the record; none for a kind not spoken here.
    [[nodiscard]] std::optional<ProviderKind> kind() const { return m_kind; }
    [[nodiscard]] const std::optional<QString> &logo() const { return m_logo; }
    [[nodiscard]] QString logoText() const { return m_logo.value_or(QString()); }
    [[nodiscard]] const QString &primaryColor() const { return m_primaryColor; }
    [[nodiscard]] const QString &secondaryColor() const { return m_secondaryColor; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] QColor accentColor() const;
    // The name under which the provider's own data is kept (its keyring secret, settings group,
    // personal lists and cache folders): derived from the id, so that no provider text ends up in
    // a key, a group or a path. 16 hexadecimal digits.
    [[nodiscard]] QString storageKey() const;

    friend bool operator==(const ProviderConfig &, const ProviderConfig &) = default;

private:
    QString m_id;
    QString m_name;
    QString m_dnsUrl;
    QString m_authType{QStringLiteral("xtream")};
    std::optional<ProviderKind> m_kind{ProviderKind::Xtream};
    std::optional<QString> m_logo;
    QString m_primaryColor{QStringLiteral("#FF0000")};
    QString m_secondaryColor{QStringLiteral("#FFA500")};
    bool m_active{true};
};

// Reads a provider colour text: drop the first character, put "0xFF" in front and read the result
// as a hexadecimal ARGB number (an opaque colour for a well-formed #RRGGBB). None when the text
// cannot be read, so each caller picks its own fallback.
[[nodiscard]] std::optional<QColor> readProviderColor(const QString &text);
// A primary colour text as the login button and provider tiles use it: blue when unreadable.
[[nodiscard]] QColor accentColorOf(const QString &primaryColor);

} // namespace velmora
