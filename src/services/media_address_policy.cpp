#include "services/media_address_policy.h"

#include "models/address_scheme.h"

#include <QHostAddress>

#include <array>

namespace velmora {

namespace {

// A scheme missing here is refused, so a new stream protocol must be added before it can play.
constexpr std::array mediaSchemes{QLatin1String("http"),  QLatin1String("https"), QLatin1String("rtmp"),
                                  QLatin1String("rtmps"), QLatin1String("rtsp"),  QLatin1String("rtp"),
                                  QLatin1String("udp"),   QLatin1String("srt")};

// The host of an authority as FFmpeg splits it: user info dropped, an IPv6 address without its
// brackets, the port dropped.
QStringView hostOf(QStringView authority)
{
    const QStringView host = authority.sliced(authority.lastIndexOf(u'@') + 1);
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close > 0)
            return host.sliced(1, close - 1);
    }
    const qsizetype colon = host.indexOf(u':');
    return colon < 0 ? host : host.first(colon);
}

bool isMulticastGroup(QStringView host)
{
    const QHostAddress address(host.toString());
    return !address.isNull() && address.isMulticast();
}

// FFmpeg reads SRT options from everything after the first '?', items split at '&'. Any "mode" but
// caller is refused: listener, rendezvous, and those FFmpeg does not know.
bool asksSrtCallerMode(QStringView address)
{
    const qsizetype query = address.indexOf(u'?');
    if (query < 0)
        return true;
    for (const QStringView item : address.sliced(query + 1).split(u'&')) {
        const qsizetype equals = item.indexOf(u'='); // none: the whole item is the name, its value empty
        const QStringView name = equals < 0 ? item : item.first(equals);
        if (name.compare(u"mode", Qt::CaseInsensitive) == 0 &&
            (equals < 0 || item.sliced(equals + 1) != u"caller"))
            return false;
    }
    return true;
}

// Why an address of an allowed scheme would make the player listen for any host; none when not.
std::optional<QString> listeningRefusal(QStringView address)
{
    const QString scheme = addressScheme(address).value_or(QString());
    const QStringView host = hostOf(addressAuthority(address).value_or(QStringView()));
    if ((scheme == u"udp" || scheme == u"rtp") && !isMulticastGroup(host))
        return QStringLiteral(
                   "\"%1\" só com um grupo multicast (sem ele o player receberia de qualquer origem)")
            .arg(scheme);
    if (scheme == u"srt" && (host.isEmpty() || !asksSrtCallerMode(address)))
        return QStringLiteral("\"srt\" só para conectar a um servidor (modo caller)");
    return std::nullopt;
}

} // namespace

std::optional<QString> mediaAddressRefusal(QStringView address)
{
    auto reason = schemeRefusal(address, mediaSchemes);
    if (!reason)
        reason = listeningRefusal(address);
    if (!reason)
        return std::nullopt;
    return QStringLiteral("Endereço recusado: ") + *reason;
}

} // namespace velmora
