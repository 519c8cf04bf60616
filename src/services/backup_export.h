#pragma once

#include "services/backup_document.h"

#include <QCoroTask>

namespace velmora {

// Gathers what a backup keeps: the program's settings, and every saved provider in the saved order
// with its record and user name from its keyring secret (never its password), its settings and its
// personal lists. A playlist file's copy is not kept, only the path it was copied from.
class BackupExport
{
public:
    struct Gathered
    {
        Backup backup;
        // Saved providers left out because their record cannot be read.
        int unreadable{0};
    };

    // Keyring failures reach the caller.
    static QCoro::Task<Gathered> gather();
};

} // namespace velmora
