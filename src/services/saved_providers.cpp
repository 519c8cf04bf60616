/*
 * Keeps the provider list in the settings, with no state of its own: each call opens a fresh
 * Settings. keep and forget update the order list and the per-provider data under the same storage
 * key, so the two stay in step.
 */
#include "services/saved_providers.h"

#include "core/settings.h"

namespace velmora {

QStringList SavedProviders::keys()
{
    return Settings().providerOrder();
}

QString SavedProviders::current()
{
    return Settings().currentProvider();
}

void SavedProviders::setCurrent(const QString &storageKey)
{
    Settings().setCurrentProvider(storageKey);
}

void SavedProviders::keep(const ProviderConfig &provider)
{
    Settings settings;
    const QString key = provider.storageKey();
    settings.setProviderTile(key, ProviderTile{provider.name(), provider.logoText(), provider.primaryColor(),
                                               provider.secondaryColor(), provider.authType()});
    // A known key keeps its place in the order; only a new one is appended.
    if (const QStringList order = settings.providerOrder(); !order.contains(key))
        settings.setProviderOrder(order + QStringList{key});
}

void SavedProviders::forget(const QString &storageKey)
{
    Settings settings;
    QStringList order = settings.providerOrder();
    order.removeAll(storageKey);
    settings.setProviderOrder(order);
    settings.removeProviderGroup(storageKey);
    // Without this the current provider would still name a group that was just removed.
    if (settings.currentProvider() == storageKey)
        settings.setCurrentProvider(QString());
}

} // namespace velmora
