#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The login store: the platform's encrypted key-value store (Secret Service on Linux) through
// QtKeychain, under the service name "Velmora Player". There is no plaintext fallback: when no
// secret service answers, every operation throws a Failure with a message the user can read.
class SecureStore
{
public:
    // None when the key holds no entry.
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<void> write(QString key, QString value);
    // Removing a key that holds no entry succeeds.
    static QCoro::Task<void> remove(QString key);
    // Every key this program wrote: QtKeychain cannot list a service's entries, so the keys written
    // are kept in the settings.
    static QCoro::Task<void> deleteAll();
};

} // namespace velmora
