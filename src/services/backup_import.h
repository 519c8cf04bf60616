#pragma once

#include "services/backup_document.h"

#include <QCoroTask>
#include <QStringList>

namespace velmora {

// What importing a backup would write over, for the question asked before anything is replaced.
struct BackupOverlap
{
    // The names of the saved providers the file holds too.
    QStringList providers;
    // Their personal list entries and settings that the file holds with another value.
    int personalEntries{0};
    int providerSettings{0};
    // The program's settings that the file holds with another value, as the settings page names them.
    QStringList settings;

    [[nodiscard]] bool isEmpty() const
    {
        return providers.isEmpty() && personalEntries == 0 && providerSettings == 0 && settings.isEmpty();
    }
};

struct BackupImportResult
{
    int addedProviders{0};
    int replacedProviders{0};
    // New providers whose password is typed again at the next login.
    int loggedOutProviders{0};
    // Personal list entries and settings written.
    int entries{0};
    int settings{0};
};

// A backup read from a file, ready to be written into what is kept. Its values are checked as the
// program checks them where the user gives them; what does not fit is left out and counted, and a
// provider of a kind the program does not speak is left out by name. Imported providers join the
// saved ones logged out (those of a kind without a password are ready to open); the current
// provider stays current and keeps its record and login.
class BackupImport
{
public:
    enum class Choice
    {
        // The file's values are written over the ones kept.
        Replace,
        // Only what is not kept yet is written.
        KeepCurrent
    };

    BackupImport() = default;
    explicit BackupImport(const Backup &backup);

    // Reads what is kept now.
    [[nodiscard]] BackupOverlap overlap() const;
    [[nodiscard]] int leftOut() const { return m_leftOut; }
    [[nodiscard]] const QStringList &unknownKinds() const { return m_unknownKinds; }

    // Keyring failures reach the caller; what was written before stays.
    static QCoro::Task<BackupImportResult> apply(BackupImport import, Choice choice);

private:
    QVariantMap m_settings;
    QList<ProviderBackup> m_providers;
    int m_leftOut{0};
    QStringList m_unknownKinds;
};

} // namespace velmora
