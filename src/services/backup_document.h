#pragma once

#include "models/provider_config.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace velmora {

// What a backup keeps of one saved provider: never its password, which the user types again.
struct ProviderBackup
{
    ProviderConfig provider;
    QString username;
    // The provider's own settings and its personal lists, each by its key; values are texts,
    // numbers, booleans or lists of texts.
    QVariantMap settings;
    QVariantMap personal;
};

struct Backup
{
    QVariantMap settings;  // the program's own settings, by key
    QList<ProviderBackup> providers;
};

// The backup file: JSON marked as ours, so that a file of anything else is refused as a whole
// before a single value is taken from it.
class BackupDocument
{
public:
    static constexpr int version = 1;
    // A backup of thousands of favourites stays far below this; a bigger file is not ours.
    static constexpr qsizetype maxBytes = qsizetype(64) << 20;

    [[nodiscard]] static QByteArray write(const Backup &backup);
    // Throws Failure with a message the user can read when the bytes are not a backup of ours,
    // are cut off, come from a newer version or hold a value of a kind no setting has.
    [[nodiscard]] static Backup read(const QByteArray &bytes);
};

} // namespace velmora
