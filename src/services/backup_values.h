#pragma once

#include "core/settings.h"

#include <QVariantMap>

namespace velmora {

// What a backup brings back, checked as the program checks the same values where the user gives
// them: a setting of a known key in its form (a web address as an address, a choice among its
// names, a number within its bounds), a personal list entry as a text or a list of texts. What does
// not fit is left out and counted.
class BackupValues
{
public:
    [[nodiscard]] static bool fits(const Settings::BackedUpKey &key, const QVariant &value);
    // The values of known keys that fit their key.
    [[nodiscard]] static QVariantMap checkedSettings(const QList<Settings::BackedUpKey> &keys,
                                                     const QVariantMap &values, int &leftOut);
    // The entries under a key that are a text or a list of texts.
    [[nodiscard]] static QVariantMap checkedEntries(const QVariantMap &entries, int &leftOut);

    // Whether two values are stored alike (a list of one text is stored as that text).
    [[nodiscard]] static bool same(const QVariant &first, const QVariant &second);
    // The values of `incoming` that differ from the value `current` holds under the same key.
    [[nodiscard]] static int differing(const QVariantMap &incoming, const QVariantMap &current);
    // The values of `incoming` whose key `current` does not hold.
    [[nodiscard]] static QVariantMap onlyNew(const QVariantMap &incoming, const QVariantMap &current);
};

} // namespace velmora
