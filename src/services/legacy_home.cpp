/*
 * Moves a single login and its lists into per-provider storage, guarded by one settings flag that
 * both entry points check first. Either path ends in the same closing step, which carries the
 * lists over, sets the flag and clears the old entries.
 */
#include "services/legacy_home.h"

#include "core/settings.h"
#include "services/login_store.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/secure_store.h"

#include <array>

namespace velmora {

namespace {

const QString recordKey = QStringLiteral("provider_config");
const QString usernameKey = QStringLiteral("xtream_username");
const QString passwordKey = QStringLiteral("xtream_password");

// The lists are written anew and synced before the move is marked done; the old entries go last.
QCoro::Task<void> finish(const QString &storageKey)
{
    Preferences::adoptLegacyLists(storageKey);
    Settings settings;
    settings.sync();
    settings.setSingleProviderHomeMigrated(true);
    settings.sync();
    for (const QString &key : std::array{recordKey, usernameKey, passwordKey})
        co_await SecureStore::remove(key);
    Preferences::dropLegacyLists();
    settings.sync();
}

} // namespace

QCoro::Task<void> LegacyHome::migrate()
{
    if (Settings().singleProviderHomeMigrated())
        co_return;
    const auto record = co_await SecureStore::read(recordKey);
    const auto provider = record ? LoginStore::decodeProviderConfig(*record) : std::nullopt;
    const auto username = co_await SecureStore::read(usernameKey);
    const auto password = co_await SecureStore::read(passwordKey);
    // Returning without setting the flag leaves the lists available to a later login.
    if (!provider || !username || !password)
        co_return;
    const QString key = provider->storageKey();
    const LoginStore store(key);
    // A secret already stored under this key is kept, since it may be newer than the old entries.
    if (!(co_await store.read()).provider)
        co_await store.write(*provider, *username, *password);
    SavedProviders::keep(*provider);
    // A provider already chosen as current stays so.
    if (SavedProviders::current().isEmpty())
        SavedProviders::setCurrent(key);
    co_await finish(key);
}

QCoro::Task<void> LegacyHome::adoptListsOnce(QString storageKey)
{
    if (Settings().singleProviderHomeMigrated())
        co_return;
    // This also deletes whatever part of an incomplete old login is still in the keyring.
    co_await finish(storageKey);
}

} // namespace velmora
