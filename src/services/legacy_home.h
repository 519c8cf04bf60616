#pragma once

#include <QCoroTask>
#include <QString>

namespace velmora {

// A home written by the single-provider versions: the login in the keyring entries
// "provider_config", "xtream_username" and "xtream_password", and the personal lists under the
// global "personal/" keys. Moved once to the per-provider places: the new secret, tile and lists are
// written and synced, the move is marked done, and only then the old entries go. A run cut short in
// between repeats the move without writing over what the provider has since (its secret, its list
// entries).
class LegacyHome
{
public:
    // At start: a complete old login becomes the current saved provider with the old lists. An
    // incomplete one stays as it is, and its lists wait for the next login (adoptListsOnce).
    static QCoro::Task<void> migrate();
    // After a login: a home not yet moved gives its lists to this provider, as the single-provider
    // versions showed them to whoever logged in next.
    static QCoro::Task<void> adoptListsOnce(QString storageKey);
};

} // namespace velmora
