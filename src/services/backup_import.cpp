/*
 * Turns a backup into writes to the keyring, the settings and the personal lists. The constructor
 * filters the backup once, so overlap() and apply() work on the same checked values. overlap()
 * only reads and compares, while apply() writes provider by provider and the program's own
 * settings last. Each reads what is kept when it runs, so changes made between the two are seen.
 */
#include "services/backup_import.h"

#include "core/settings.h"
#include "services/backup_values.h"
#include "services/login_store.h"
#include "services/playlist_factory.h"
#include "services/preferences.h"
#include "services/saved_providers.h"

namespace velmora {

namespace {

// A provider not saved yet joins the saved ones with its record and user name; true when its
// password is typed again at the next login (a kind without one is ready to open).
QCoro::Task<bool> saveImported(const ProviderBackup &backup)
{
    const LoginStore store(backup.provider.storageKey());
    const bool needsPassword = PlaylistFactory::needsCredentials(backup.provider.kind());
    if (needsPassword)
        co_await store.writeLoggedOut(backup.provider, backup.username);
    else
        co_await store.write(backup.provider, backup.username, QString());
    // Follows the awaited write, so a keyring failure leaves the provider off the saved list.
    SavedProviders::keep(backup.provider);
    co_return needsPassword;
}

// A saved provider takes the file's record; a complete login stays with it.
QCoro::Task<void> replaceRecord(const ProviderBackup &backup)
{
    const LoginStore store(backup.provider.storageKey());
    const StoredLogin login = co_await store.read();
    // Without credentials there is no login to preserve, so the provider is saved as a new one
    // would be; the returned flag is dropped, and apply() counts it as replaced only.
    if (!login.credentials) {
        co_await saveImported(backup);
        co_return;
    }
    co_await store.write(backup.provider, login.credentials->value(QStringLiteral("username")),
                         login.credentials->value(QStringLiteral("password")));
    SavedProviders::keep(backup.provider);
}

QVariantMap toWrite(const QVariantMap &incoming, const QVariantMap &current, BackupImport::Choice choice)
{
    return choice == BackupImport::Choice::Replace ? incoming : BackupValues::onlyNew(incoming, current);
}

} // namespace

BackupImport::BackupImport(const Backup &backup)
{
    m_settings = BackupValues::checkedSettings(Settings::programBackupKeys(), backup.settings, m_leftOut);
    QStringList keys;
    for (const ProviderBackup &provider : backup.providers) {
        if (!provider.provider.kind()) {
            m_unknownKinds.append(provider.provider.name());
            continue;
        }
        const QString key = provider.provider.storageKey();
        // The first provider under a key wins; a later one is dropped whole and counts as one,
        // however many settings and entries it holds.
        if (keys.contains(key)) {
            ++m_leftOut;
            continue;
        }
        keys.append(key);
        m_providers.append(ProviderBackup{
            provider.provider, provider.username,
            BackupValues::checkedSettings(Settings::providerBackupKeys(), provider.settings, m_leftOut),
            BackupValues::checkedEntries(provider.personal, m_leftOut)});
    }
}

BackupOverlap BackupImport::overlap() const
{
    BackupOverlap overlap;
    const Settings settings;
    const QVariantMap program = settings.programValues();
    // Walking the known keys gives the labels their order; a setting held on one side only is no
    // overlap.
    for (const Settings::BackedUpKey &key : Settings::programBackupKeys()) {
        const auto incoming = m_settings.find(key.key);
        const auto kept = program.find(key.key);
        if (incoming != m_settings.end() && kept != program.end() && !BackupValues::same(*incoming, *kept))
            overlap.settings.append(key.label);
    }
    const QStringList saved = SavedProviders::keys();
    for (const ProviderBackup &backup : m_providers) {
        const QString key = backup.provider.storageKey();
        if (!saved.contains(key))
            continue;
        overlap.providers.append(backup.provider.name());
        overlap.providerSettings += BackupValues::differing(backup.settings, settings.providerValues(key));
        overlap.personalEntries += BackupValues::differing(backup.personal, Preferences(key).entries());
    }
    return overlap;
}

// The import is taken by value so the coroutine owns it: the loop holds references into
// m_providers across each co_await, when the caller's object may be gone.
QCoro::Task<BackupImportResult> BackupImport::apply(BackupImport import, Choice choice)
{
    BackupImportResult result;
    const QStringList saved = SavedProviders::keys();
    const QString current = SavedProviders::current();
    for (const ProviderBackup &backup : import.m_providers) {
        const QString key = backup.provider.storageKey();
        if (!saved.contains(key)) {
            ++result.addedProviders;
            if (co_await saveImported(backup))
                ++result.loggedOutProviders;
        } else if (choice == Choice::Replace && key != current) {
            // The current provider, and every saved provider under KeepCurrent, skips this step
            // but still goes through the settings and lists below.
            co_await replaceRecord(backup);
            ++result.replacedProviders;
        }
        Settings settings;
        const QVariantMap values = toWrite(backup.settings, settings.providerValues(key), choice);
        settings.setProviderValues(key, values);
        Preferences lists(key);
        const QVariantMap entries = toWrite(backup.personal, lists.entries(), choice);
        lists.setEntries(entries);
        // Counts what is written, changed or not: under Replace, three incoming values of which
        // one is already the same count as three.
        result.settings += int(values.size());
        result.entries += int(entries.size());
    }
    // A keyring failure above ends the coroutine before this point, leaving the program's settings
    // as they were.
    Settings settings;
    const QVariantMap program = toWrite(import.m_settings, settings.programValues(), choice);
    settings.setProgramValues(program);
    result.settings += int(program.size());
    settings.sync();
    co_return result;
}

} // namespace velmora
