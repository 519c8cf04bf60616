/*
 * Finds the scheme and authority of an address by plain text scanning and turns failed checks into
 * Portuguese reasons. The checks build on each other: serverAddressRefusal runs webAddressRefusal,
 * which runs schemeRefusal, which relies on addressScheme. An empty result means nothing was
 * refused.
 */
#include "models/address_scheme.h"

#include <QUrl>

#include <algorithm>
#include <array>

namespace velmora {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

constexpr std::array webSchemes{QLatin1String("http"), QLatin1String("https")};

} // namespace

std::optional<QString> addressScheme(QStringView address)
{
    const qsizetype colon = address.indexOf(u':');
    // A missing colon gives -1 and "C:\x" gives 1, so both stop here. That also keeps front() away
    // from an empty address.
    if (colon < 2 || !isAsciiLetter(address.front()))
        return std::nullopt;
    const QStringView scheme = address.first(colon);
    if (!std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter))
        return std::nullopt;
    return scheme.toString().toLower();
}

std::optional<QString> schemeRefusal(QStringView address, std::span<const QLatin1String> allowed)
{
    const auto scheme = addressScheme(address);
    // The scheme arrives lower-cased and the comparison is exact, so entries of allowed must be
    // lower-case to match.
    if (scheme && std::find(allowed.begin(), allowed.end(), *scheme) == allowed.end())
        return QStringLiteral("esquema \"%1\" não permitido").arg(*scheme);
    if (!scheme || !address.sliced(scheme->size() + 1).startsWith(u"//"))
        return QStringLiteral("sem esquema de rede");
    return std::nullopt;
}

std::optional<QStringView> addressAuthority(QStringView address)
{
    const auto scheme = addressScheme(address);
    if (!scheme)
        return std::nullopt;
    const QStringView rest = address.sliced(scheme->size() + 1);
    if (!rest.startsWith(u"//"))
        return std::nullopt;
    const QStringView authority = rest.sliced(2);
    const auto end = std::find_if(authority.begin(), authority.end(),
                                  [](QChar c) { return c == u'/' || c == u'?' || c == u'#'; });
    return authority.first(end - authority.begin());
}

std::optional<QString> webAddressRefusal(QStringView address)
{
    if (const auto reason = schemeRefusal(address, webSchemes))
        return QStringLiteral("%1 (somente http ou https)").arg(*reason);
    if (addressAuthority(address).value_or(QStringView()).contains(u'@'))
        return QStringLiteral("usuário ou senha antes do servidor (\"@\")");
    return std::nullopt;
}

std::optional<QString> serverAddressRefusal(const QString &address)
{
    if (const auto reason = webAddressRefusal(address))
        return reason;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("sem servidor válido");
    return std::nullopt;
}

} // namespace velmora
