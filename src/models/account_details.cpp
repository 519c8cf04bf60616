#include "models/account_details.h"

#include <array>
#include <utility>

namespace velmora {

AccountDetails::AccountDetails(QString status, std::optional<QDateTime> expiresAt,
                               std::optional<int> activeConnections, std::optional<int> allowedConnections)
    : m_status(std::move(status)), m_expiresAt(std::move(expiresAt)), m_activeConnections(activeConnections),
      m_allowedConnections(allowedConnections)
{
}

bool AccountDetails::present() const
{
    return !m_status.isEmpty() || m_expiresAt || m_activeConnections || m_allowedConnections;
}

QString AccountDetails::statusText() const
{
    static const std::array<std::pair<QLatin1String, QString>, 4> known{{
        {QLatin1String("active"), QStringLiteral("Ativa")},
        {QLatin1String("expired"), QStringLiteral("Expirada")},
        {QLatin1String("disabled"), QStringLiteral("Desativada")},
        {QLatin1String("banned"), QStringLiteral("Bloqueada")},
    }};
    for (const auto &[word, text] : known) {
        if (m_status.compare(word, Qt::CaseInsensitive) == 0)
            return text;
    }
    return m_status;
}

QString AccountDetails::expiryText() const
{
    return m_expiresAt ? m_expiresAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString AccountDetails::connectionsText() const
{
    if (m_activeConnections && m_allowedConnections)
        return QStringLiteral("%1 de %2").arg(*m_activeConnections).arg(*m_allowedConnections);
    if (m_activeConnections)
        return QStringLiteral("%1 em uso").arg(*m_activeConnections);
    if (m_allowedConnections)
        return QStringLiteral("até %1").arg(*m_allowedConnections);
    return {};
}

} // namespace velmora
