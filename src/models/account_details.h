#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velmora {

// A subscriber's account as an Xtream provider reports it with the login: its status, when it
// expires and how many connections it has open and may open. Each part is unknown when the provider
// did not say it in a readable form; a default value knows nothing (an M3U playlist has no account).
// Views read it as the QML value type `accountDetails`.
class AccountDetails
{
    Q_GADGET
    QML_VALUE_TYPE(accountDetails)
    // Whether anything is known, so a view shows the account at all.
    Q_PROPERTY(bool present READ present CONSTANT)
    Q_PROPERTY(QString statusText READ statusText CONSTANT)
    Q_PROPERTY(QString expiryText READ expiryText CONSTANT)
    Q_PROPERTY(QString connectionsText READ connectionsText CONSTANT)

public:
    AccountDetails() = default;
    AccountDetails(QString status, std::optional<QDateTime> expiresAt, std::optional<int> activeConnections,
                   std::optional<int> allowedConnections);

    // The provider's own word (for example "Active"); empty when unknown.
    [[nodiscard]] const QString &status() const { return m_status; }
    [[nodiscard]] const std::optional<QDateTime> &expiresAt() const { return m_expiresAt; }
    [[nodiscard]] std::optional<int> activeConnections() const { return m_activeConnections; }
    [[nodiscard]] std::optional<int> allowedConnections() const { return m_allowedConnections; }

    [[nodiscard]] bool present() const;
    // The usual statuses in Portuguese ("Active" is "Ativa"), any other as the provider wrote it.
    [[nodiscard]] QString statusText() const;
    // The local date of the expiry, "dd/MM/yyyy"; empty when unknown.
    [[nodiscard]] QString expiryText() const;
    // "1 de 2" with both counts, "1 em uso" or "até 2" with one of them; empty with neither.
    [[nodiscard]] QString connectionsText() const;

    friend bool operator==(const AccountDetails &, const AccountDetails &) = default;

private:
    QString m_status;
    std::optional<QDateTime> m_expiresAt;
    std::optional<int> m_activeConnections;
    std::optional<int> m_allowedConnections;
};

} // namespace velmora
