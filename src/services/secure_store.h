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
    // Every key this application writes. QtKeychain cannot list a service's entries, so deleteAll
    // deletes these; a new key must be added here before it is written.
    static const QStringList &knownKeys();

    // None when the key holds no entry.
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<void> write(QString key, QString value);
    static QCoro::Task<void> deleteAll();
};

} // namespace velmora
