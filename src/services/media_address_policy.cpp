/*
 * Checks an address against a fixed list of stream schemes and puts a Portuguese lead-in before
 * the reason when it is refused.
 */
#include "services/media_address_policy.h"

#include "models/address_scheme.h"

#include <array>

namespace velmora {

namespace {

// A scheme missing here is refused, so a new stream protocol must be added before it can play.
constexpr std::array mediaSchemes{QLatin1String("http"),  QLatin1String("https"), QLatin1String("rtmp"),
                                  QLatin1String("rtmps"), QLatin1String("rtsp"),  QLatin1String("rtp"),
                                  QLatin1String("udp"),   QLatin1String("srt")};

} // namespace

std::optional<QString> mediaAddressRefusal(QStringView address)
{
    const auto reason = schemeRefusal(address, mediaSchemes);
    if (!reason)
        return std::nullopt;
    return QStringLiteral("Endereço recusado: ") + *reason;
}

} // namespace velmora
