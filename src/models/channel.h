#pragma once

#include "models/record_list.h"

#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>

namespace velmora {

// A live channel; the M3U service also carries every playlist entry in one.
struct Channel
{
    QString id;
    QString name;
    QString url;
    std::optional<QString> logo;
    std::optional<QString> group;
    std::optional<QString> category;  // category id (Xtream) or group title (M3U)
    bool isLive{true};
    QString streamType{QStringLiteral("live")};
    std::optional<QString> streamId;
    // Where the full guide and the provider's archive come in. Not part of the stored forms (toJson):
    // a channel is looked up in the guide by name when it comes back from a personal list.
    std::optional<QString> guideId;        // epg_channel_id (Xtream) or tvg-id (M3U)
    int archiveDays{0};                    // how far back programmes can be played again; 0: none
    std::optional<QString> catchupMode;    // M3U catchup: "default", "append", "shift"
    std::optional<QString> catchupSource;  // M3U catchup-source: the address template

    // The form a list keeps.
    struct Record
    {
        TextRef id, name, url, logo, group, category, streamType, streamId, guideId, catchupMode, catchupSource;
        std::uint16_t archiveDays{0};
        bool isLive{true};
    };

    [[nodiscard]] static Channel fromXtreamJson(simdjson::dom::object item);
    // The same, with its texts added to texts.
    [[nodiscard]] static Record readXtreamJson(simdjson::dom::object item, TextArena &texts);
    [[nodiscard]] static Record readXtreamJson(simdjson::ondemand::object item, TextArena &texts);
    [[nodiscard]] static Channel fromRecord(const Record &record, const TextArena &texts);
    [[nodiscard]] Record storeIn(TextArena &texts) const;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

using ChannelList = RecordList<Channel>;

} // namespace velmora
