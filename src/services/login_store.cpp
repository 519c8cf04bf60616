/*
 * Keeps a provider's record and login together as one JSON object in a single SecureStore secret.
 * Reading goes from the secret's text through decodeEntries to entry, which picks out single
 * values. The write methods build the object anew and replace the whole secret, while
 * forgetCredentials edits what is stored. Malformed JSON turns into missing values here, but
 * exceptions from SecureStore pass through to the awaiting caller.
 */
#include "services/login_store.h"

#include "models/json_depth.h"
#include "services/secure_store.h"

namespace velmora {

namespace {

const char *const providerConfigEntry = "provider_config";
const char *const usernameEntry = "xtream_username";
const char *const passwordEntry = "xtream_password";

using Entries = nlohmann::ordered_json;

// An unreadable secret reads as one without entries.
Entries decodeEntries(const std::optional<QString> &text)
{
    if (!text)
        return Entries::object();
    try {
        Entries entries = parseJsonText(text->toStdString());
        // Valid JSON of another kind, such as an array, also becomes an empty object, because
        // erasing by key throws on anything else.
        return entries.is_object() ? entries : Entries::object();
    } catch (const std::exception &) {
        return Entries::object();
    }
}

// An entry of another type counts as absent; the check comes first since get<std::string> would
// throw on it.
std::optional<QString> entry(const Entries &entries, const char *name)
{
    const auto found = entries.find(name);
    if (found == entries.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

Entries recordEntries(const ProviderConfig &provider, const QString &username)
{
    Entries entries = Entries::object();
    // The record goes in as dumped text, not as a nested object, so reading it back takes a second
    // parse in decodeProviderConfig.
    entries[providerConfigEntry] = provider.toJson().dump();
    entries[usernameEntry] = username.toStdString();
    return entries;
}

} // namespace

LoginStore::LoginStore(QString storageKey) : m_storageKey(std::move(storageKey)) {}

QString LoginStore::secretKey() const
{
    return QStringLiteral("provider/") + m_storageKey;
}

std::optional<ProviderConfig> LoginStore::decodeProviderConfig(const QString &text)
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

QCoro::Task<StoredLogin> LoginStore::read() const
{
    const Entries entries = decodeEntries(co_await SecureStore::read(secretKey()));
    StoredLogin login;
    // Each part is judged by itself: a record that fails to decode leaves provider unset, yet the
    // user name and password are still handed over.
    if (const auto record = entry(entries, providerConfigEntry))
        login.provider = decodeProviderConfig(*record);
    const auto username = entry(entries, usernameEntry);
    const auto password = entry(entries, passwordEntry);
    login.username = username;
    if (username && password)
        login.credentials = Credentials{{QStringLiteral("username"), *username}, {QStringLiteral("password"), *password}};
    co_return login;
}

QCoro::Task<void> LoginStore::write(ProviderConfig provider, QString username, QString password) const
{
    // The parameters are taken by value so that they live in the coroutine's own frame, whatever
    // the caller does with its strings while this is suspended.
    Entries entries = recordEntries(provider, username);
    entries[passwordEntry] = password.toStdString();
    co_await SecureStore::write(secretKey(), QString::fromStdString(entries.dump()));
}

QCoro::Task<void> LoginStore::writeLoggedOut(ProviderConfig provider, QString username) const
{
    // The secret is replaced as a whole, so leaving the password out of the new object also drops
    // one stored earlier.
    co_await SecureStore::write(secretKey(), QString::fromStdString(recordEntries(provider, username).dump()));
}

QCoro::Task<void> LoginStore::forgetCredentials() const
{
    Entries entries = decodeEntries(co_await SecureStore::read(secretKey()));
    entries.erase(usernameEntry);
    entries.erase(passwordEntry);
    // With no other entry left, the secret itself is removed instead of staying behind as "{}".
    if (entries.empty())
        co_await remove();
    else
        co_await SecureStore::write(secretKey(), QString::fromStdString(entries.dump()));
}

QCoro::Task<void> LoginStore::remove() const
{
    co_await SecureStore::remove(secretKey());
}

} // namespace velmora
