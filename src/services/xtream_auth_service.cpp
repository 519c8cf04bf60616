/*
 * Keeps the logins of saved providers in step across LoginStore (record and credentials by storage
 * key), SavedProviders (the known keys and the current one) and Redaction (the passwords to mask).
 * Questions about the current provider go through currentLogin, which finds its key and hands over
 * to savedLogin, so a read also registers the password it finds. The current key changes only
 * after the awaited store call has returned, so a store failure leaves it as it was.
 */
#include "services/xtream_auth_service.h"

#include "core/redaction.h"
#include "services/guide_cache.h"
#include "services/legacy_home.h"
#include "services/local_playlist.h"
#include "services/saved_providers.h"

#include <QDir>

namespace velmora {

namespace {

QCoro::Task<StoredLogin> currentLogin()
{
    const QString key = SavedProviders::current();
    if (key.isEmpty())
        co_return StoredLogin{};
    co_return co_await XtreamAuthService::savedLogin(key);
}

} // namespace

QCoro::Task<bool> XtreamAuthService::isLoggedIn()
{
    co_return (co_await currentLogin()).isLoggedIn();
}

QCoro::Task<std::optional<Credentials>> XtreamAuthService::getUserCredentials()
{
    co_return (co_await currentLogin()).credentials;
}

QCoro::Task<std::optional<ProviderConfig>> XtreamAuthService::loadProviderConfig()
{
    co_return (co_await currentLogin()).provider;
}

QCoro::Task<StoredLogin> XtreamAuthService::savedLogin(QString storageKey)
{
    StoredLogin login = co_await LoginStore(storageKey).read();
    // A login without credentials registers nothing and leaves an earlier registration alone.
    if (login.credentials)
        Redaction::setSavedSecret(storageKey, login.credentials->value(QStringLiteral("password")));
    co_return login;
}

QCoro::Task<void> XtreamAuthService::saveLoginData(ProviderConfig provider, QString username,
                                                   QString password)
{
    const QString key = provider.storageKey();
    // Registered before the first wait, so the password is already masked while the store is being
    // written.
    Redaction::setSavedSecret(key, password);
    co_await LoginStore(key).write(provider, username, password);
    SavedProviders::keep(provider);
    SavedProviders::setCurrent(key);
    co_await LegacyHome::adoptListsOnce(key);
}

QCoro::Task<void> XtreamAuthService::logout()
{
    const QString key = SavedProviders::current();
    if (key.isEmpty())
        co_return;
    co_await LoginStore(key).forgetCredentials();
    // Dropped only once the credentials are gone: if the store throws, the password is still
    // stored and stays masked.
    Redaction::dropSavedSecret(key);
    SavedProviders::setCurrent(QString());
}

QCoro::Task<std::optional<ProviderConfig>> XtreamAuthService::switchProvider(QString storageKey)
{
    const StoredLogin login = co_await savedLogin(storageKey);
    if (!login.isLoggedIn())
        co_return std::nullopt;
    SavedProviders::setCurrent(storageKey);
    co_return login.provider;
}

QCoro::Task<void> XtreamAuthService::removeProvider(QString storageKey)
{
    // The store goes first: if it throws, the tile and files are still there and the removal can
    // be repeated.
    co_await LoginStore(storageKey).remove();
    Redaction::dropSavedSecret(storageKey);
    SavedProviders::forget(storageKey);
    QDir(GuideCache::folderOf(storageKey)).removeRecursively();
    LocalPlaylist::removeCopy(storageKey);
}

QCoro::Task<void> XtreamAuthService::registerSavedSecrets()
{
    for (const QString &key : SavedProviders::keys()) {
        // The try sits inside the loop so that one unreadable login does not keep the later ones
        // from being registered.
        try {
            co_await savedLogin(key);
        } catch (const std::exception &) {
            // The provider whose secret cannot be read cannot be used either: nothing to mask.
        }
    }
}

} // namespace velmora
