#pragma once

#include "models/provider_config.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace velmora {

// The saved login as handed over: keys "username" and "password".
using Credentials = QMap<QString, QString>;

struct StoredLogin
{
    // None when the record is missing or unreadable.
    std::optional<ProviderConfig> provider;
    // None unless both the user name and the password are stored.
    std::optional<Credentials> credentials;
    // The user name when one is stored, with or without the password (a provider brought back
    // from a backup keeps its user name for the next login).
    std::optional<QString> username;

    [[nodiscard]] bool isLoggedIn() const { return provider.has_value() && credentials.has_value(); }
};

// The login of one saved provider: one keyring secret under "provider/<storageKey>", whose value is a
// JSON object with the text entries "provider_config" (the record's JSON form), "xtream_username" and
// "xtream_password". Store failures reach the caller; a value that cannot be read stays stored.
class LoginStore
{
public:
    explicit LoginStore(QString storageKey);

    [[nodiscard]] const QString &storageKey() const { return m_storageKey; }
    [[nodiscard]] QString secretKey() const;

    [[nodiscard]] QCoro::Task<StoredLogin> read() const;
    [[nodiscard]] QCoro::Task<void> write(ProviderConfig provider, QString username, QString password) const;
    // The record and the user name without a password: the provider is saved but logged out.
    [[nodiscard]] QCoro::Task<void> writeLoggedOut(ProviderConfig provider, QString username) const;
    // Keeps the record and drops the user name and the password.
    [[nodiscard]] QCoro::Task<void> forgetCredentials() const;
    [[nodiscard]] QCoro::Task<void> remove() const;

    // The record in its stored JSON text; none when unreadable.
    [[nodiscard]] static std::optional<ProviderConfig> decodeProviderConfig(const QString &text);

private:
    QString m_storageKey;
};

} // namespace velmora
