#include "guide.h"

#include "catalogue.h"
#include "catalogue_data.h"

#include <nlohmann/json.hpp>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kSlotSeconds = 1800;

std::string base64(const std::string &bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? std::uint8_t(bytes[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? alphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string titleFor(const Options &options, int channelId, int slot)
{
    if (channelId == kUntitledGuideChannel)
        return "Programa sem título";
    const auto &titles = names::programmes();
    return options.nameOf(channelId - 1, titles[size_t(channelId + slot) % titles.size()]);
}

Json listing(const Options &options, int channelId, int slot, std::int64_t start)
{
    const std::string title = titleFor(options, channelId, slot);
    return Json{{"id", std::to_string(channelId * 1000 + slot)},
                {"epg_id", std::to_string(channelId)},
                {"title", base64(title)},
                {"lang", "pt"},
                {"start_timestamp", std::to_string(start)},
                {"stop_timestamp", std::to_string(start + kSlotSeconds)},
                {"description", base64("Sinopse de “" + title + "”: programação ao vivo com muita emoção.")},
                {"channel_id", epgChannelId(channelId)}};
}

} // namespace

std::string shortGuideBody(const Options &options, int channelId, bool knownChannel, int limit,
                           std::int64_t nowSeconds)
{
    Json listings = Json::array();
    if (knownChannel && channelId != kNoGuideChannel) {
        const std::int64_t onAir = nowSeconds - nowSeconds % kSlotSeconds;
        for (int slot = 0; slot < limit; ++slot)
            listings.push_back(listing(options, channelId, slot, onAir + slot * kSlotSeconds));
    }
    if (channelId == kBareArrayGuideChannel)
        return listings.dump();
    std::string body = Json{{"epg_listings", listings}}.dump();
    if (channelId == kControlCharGuideChannel) {
        // A raw control character breaks strict JSON; lenient readers strip it and go on.
        const size_t afterTitle = body.find("\",\"lang\"");
        if (afterTitle != std::string::npos)
            body.insert(afterTitle, 1, '\x01');
    }
    return body;
}

} // namespace demo
