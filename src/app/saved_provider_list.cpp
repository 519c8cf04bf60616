/*
 * Serves a flat list of saved providers to QML from m_entries, which refresh() replaces as a
 * whole. refresh() is a coroutine that gathers the new rows aside while it waits for each login,
 * so views keep the old rows until the reset.
 */
#include "app/saved_provider_list.h"

#include "core/settings.h"
#include "models/provider_config.h"
#include "services/saved_providers.h"
#include "services/xtream_auth_service.h"

#include <QPointer>

namespace velmora {

namespace {

// key is a reference, so the caller has to keep it alive until the task ends; refresh() does so by
// awaiting it at once.
QCoro::Task<bool> loggedInOrFalse(const QString &key)
{
    try {
        co_return (co_await XtreamAuthService::savedLogin(key)).isLoggedIn();
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace

int SavedProviderList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SavedProviderList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case KeyRole: return entry.key;
    case NameRole: return entry.name;
    case LogoRole: return entry.logo;
    case AccentColorRole: return entry.accentColor;
    case LoggedInRole: return entry.loggedIn;
    case CurrentRole: return entry.current;
    default: return {};
    }
}

QHash<int, QByteArray> SavedProviderList::roleNames() const
{
    return {{KeyRole, "key"},           {NameRole, "name"},         {LogoRole, "logo"},
            {AccentColorRole, "accentColor"}, {LoggedInRole, "loggedIn"}, {CurrentRole, "current"}};
}

QCoro::Task<void> SavedProviderList::refresh()
{
    // The list may be destroyed while a login is awaited; no member may be touched after that
    // without this check.
    const QPointer<SavedProviderList> self(this);
    const Settings settings;
    const QString current = SavedProviders::current();
    QList<Entry> entries;
    for (const QString &key : SavedProviders::keys()) {
        const std::optional<ProviderTile> tile = settings.providerTile(key);
        if (!tile)
            continue;
        const bool loggedIn = co_await loggedInOrFalse(key);
        if (!self)
            co_return;
        entries.append(Entry{key, tile->name, tile->logo,
                             accentColorOf(tile->primaryColor),
                             loggedIn, key == current});
    }
    // Compared before the move empties entries, but signalled after the reset, when count()
    // already gives the new number.
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

} // namespace velmora
