/*
 * Builds the backup one provider at a time, awaiting each login before the next, so its providers
 * keep the order of the saved keys.
 */
#include "services/backup_export.h"

#include "core/settings.h"
#include "services/preferences.h"
#include "services/saved_providers.h"
#include "services/xtream_auth_service.h"

namespace velmora {

QCoro::Task<BackupExport::Gathered> BackupExport::gather()
{
    Gathered gathered;
    const Settings settings;
    gathered.backup.settings = settings.programValues();
    for (const QString &key : SavedProviders::keys()) {
        const StoredLogin login = co_await XtreamAuthService::savedLogin(key);
        // The key's settings and lists are left out with the record they belong to.
        if (!login.provider) {
            ++gathered.unreadable;
            continue;
        }
        // A missing user name becomes an empty one.
        gathered.backup.providers.append(ProviderBackup{*login.provider, login.username.value_or(QString()),
                                                        settings.providerValues(key),
                                                        Preferences(key).entries()});
    }
    co_return gathered;
}

} // namespace velmora
