#pragma once

#include "models/provider_config.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The list of saved providers in the settings: their storage keys in the order they were first
// saved, a tile for each, and the one in use.
class SavedProviders
{
public:
    [[nodiscard]] static QStringList keys();
    [[nodiscard]] static QString current();
    static void setCurrent(const QString &storageKey);
    // Adds the provider at the end, or updates its tile where it already is.
    static void keep(const ProviderConfig &provider);
    // Drops the provider from the list with everything under its settings group.
    static void forget(const QString &storageKey);
};

} // namespace velmora
