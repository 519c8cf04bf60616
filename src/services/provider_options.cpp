/*
 * Converts a provider's extra options between typed text, settings and the form requests use.
 * Typed text should pass fault before typed builds the options, because typed checks nothing
 * itself; storeFor and storedFor then write and read them under the storage key. A service applies
 * them through headers and withExtraGuides.
 */
#include "services/provider_options.h"

#include "core/settings.h"
#include "models/address_scheme.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

// Leading, trailing and repeated white space yields no empty addresses, so a blank text gives an
// empty list and no fault.
QStringList guideAddressesOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

std::optional<QString> guideFault(const QString &text)
{
    for (const QString &address : guideAddressesOf(text)) {
        if (const auto reason = webAddressRefusal(address))
            return QStringLiteral("Endereço de guia XMLTV recusado: ") + *reason;
    }
    return std::nullopt;
}

} // namespace

ProviderOptions ProviderOptions::typed(const QString &userAgent, const QString &guideAddresses)
{
    ProviderOptions options{userAgent.trimmed(), {}};
    for (const QString &address : guideAddressesOf(guideAddresses))
        options.extraGuides.append(QUrl(address));
    return options;
}

// Guides are checked before the user agent, and only the first fault found is reported.
std::optional<QString> ProviderOptions::fault(const QString &userAgent, const QString &guideAddresses)
{
    if (const auto fault = guideFault(guideAddresses))
        return fault;
    return userAgentFault(userAgent);
}

ProviderOptions ProviderOptions::storedFor(const QString &storageKey)
{
    const Settings settings;
    ProviderOptions options{settings.providerUserAgent(storageKey), {}};
    for (const QString &address : settings.providerGuideAddresses(storageKey))
        options.extraGuides.append(QUrl(address));
    return options;
}

// A header value with a line break would add headers of its own to every request.
std::optional<QString> ProviderOptions::userAgentFault(const QString &userAgent)
{
    // Everything below 0x20 is refused, so a tab (0x09) fails as a line break does, while a space
    // (0x20) passes.
    const bool control = std::any_of(userAgent.begin(), userAgent.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (control)
        return QStringLiteral("O User-Agent não pode ter quebras de linha nem caracteres de controle");
    return std::nullopt;
}

// Both settings are written each time, so empty options replace what was stored before.
void ProviderOptions::storeFor(const QString &storageKey) const
{
    QStringList addresses;
    for (const QUrl &guide : extraGuides)
        addresses.append(guide.toString());
    Settings settings;
    settings.setProviderUserAgent(storageKey, userAgent);
    settings.setProviderGuideAddresses(storageKey, addresses);
}

HttpHeaders ProviderOptions::headers(const QByteArray &fallbackAgent) const
{
    const QByteArray agent = userAgent.isEmpty() ? fallbackAgent : userAgent.toUtf8();
    if (agent.isEmpty())
        return {};
    return {{"User-Agent", agent}};
}

// Each guide is compared with the growing list, so a repeated extra is added once: sources a, b
// with extras b, c, c give a, b, c.
QList<QUrl> ProviderOptions::withExtraGuides(QList<QUrl> sources) const
{
    for (const QUrl &guide : extraGuides) {
        if (!sources.contains(guide))
            sources.append(guide);
    }
    return sources;
}

} // namespace velmora
