#pragma once

#include "services/http_client.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora {

// The options a provider added by hand may carry beyond its record, kept in the settings under its
// storage key.
struct ProviderOptions
{
    // Sent as the User-Agent of every request of its playlist service and login check; empty for
    // the program's own.
    QString userAgent;
    // XMLTV guides read besides those the provider names.
    QList<QUrl> extraGuides;

    // The options as typed: the guide addresses separated by spaces or new lines.
    [[nodiscard]] static ProviderOptions typed(const QString &userAgent, const QString &guideAddresses);
    // The first fault of what was typed, in Portuguese; none when it may be kept.
    [[nodiscard]] static std::optional<QString> fault(const QString &userAgent,
                                                      const QString &guideAddresses);

    // Why the text cannot be a user agent, in Portuguese; none when it can.
    [[nodiscard]] static std::optional<QString> userAgentFault(const QString &userAgent);

    [[nodiscard]] static ProviderOptions storedFor(const QString &storageKey);
    void storeFor(const QString &storageKey) const;

    // The request headers: the User-Agent given here, else fallbackAgent (none when both are empty).
    [[nodiscard]] HttpHeaders headers(const QByteArray &fallbackAgent = {}) const;
    // The provider's guide sources followed by the extra ones it does not name already.
    [[nodiscard]] QList<QUrl> withExtraGuides(QList<QUrl> sources) const;
};

} // namespace velmora
