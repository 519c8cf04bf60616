/*
 * Keeps one login as three separate records in SecureStore: the provider as JSON text, the user
 * name and the password. Reading treats a missing record as no login, and isLoggedIn needs all
 * three. Each path that reads or saves a password also passes it to Redaction, and logout undoes
 * both.
 */
#include "services/xtream_auth_service.h"

#include "core/redaction.h"
#include "models/json_depth.h"
#include "services/secure_store.h"

namespace velmora {

namespace {

// These keys name records already on users' devices; a changed key would make a saved login look
// absent.
const QString providerConfigKey = QStringLiteral("provider_config");
const QString usernameKey = QStringLiteral("xtream_username");
const QString passwordKey = QStringLiteral("xtream_password");

// Text that parses but isn't an object, such as "[1]", counts as unreadable, just like text that
// throws.
std::optional<ProviderConfig> decodeProviderConfig(const QString &text)
{
    try {
        const auto json = parseJsonText(text.toStdString());
        if (!json.is_object())
            return std::nullopt;
        return ProviderConfig::fromJson(json);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

QCoro::Task<bool> XtreamAuthService::isLoggedIn()
{
    const auto provider = co_await loadProviderConfig();
    // Read even when the provider is missing, so this check also registers a stored password with
    // Redaction.
    const auto credentials = co_await getUserCredentials();
    co_return provider.has_value() && credentials.has_value();
}

QCoro::Task<std::optional<Credentials>> XtreamAuthService::getUserCredentials()
{
    const auto username = co_await SecureStore::read(usernameKey);
    const auto password = co_await SecureStore::read(passwordKey);
    if (!username || !password)
        co_return std::nullopt;
    Redaction::setSecret(*password);
    co_return Credentials{{QStringLiteral("username"), *username}, {QStringLiteral("password"), *password}};
}

QCoro::Task<std::optional<ProviderConfig>> XtreamAuthService::loadProviderConfig()
{
    const auto text = co_await SecureStore::read(providerConfigKey);
    if (!text)
        co_return std::nullopt;
    co_return decodeProviderConfig(*text);
}

QCoro::Task<void> XtreamAuthService::saveLoginData(ProviderConfig provider, QString username,
                                                   QString password)
{
    // Set before the first write, so a failing write can't come ahead of the registration.
    Redaction::setSecret(password);
    co_await SecureStore::write(providerConfigKey, QString::fromStdString(provider.toJson().dump()));
    co_await SecureStore::write(usernameKey, username);
    co_await SecureStore::write(passwordKey, password);
}

QCoro::Task<void> XtreamAuthService::logout()
{
    // Empties the whole store, not just the three login keys. The secret is cleared last: if the
    // deletion throws, the password still stored stays registered.
    co_await SecureStore::deleteAll();
    Redaction::clearSecret();
}

} // namespace velmora
