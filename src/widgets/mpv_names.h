#pragma once

#include <cstdint>

namespace velmora {

// Properties the controller observes or writes; the enum value is the observation id.
enum class MpvProperty : std::uint64_t
{
    Pause = 1,
    CoreIdle,
    TimePos,
    Duration,
    EofReached,
    TrackList,
    Volume,
    Mute,
    AudioTrack,
    SubtitleTrack,
    IdleActive,
};

// Ids of asynchronous requests, so their replies can be told apart.
enum class MpvRequest : std::uint64_t
{
    LoadFile = 1,
    Stop,
    Seek,
    SetProperty,
};

// mpv's name of a property.
[[nodiscard]] constexpr const char *mpvName(MpvProperty property)
{
    switch (property) {
    case MpvProperty::Pause:
        return "pause";
    case MpvProperty::CoreIdle:
        return "core-idle";
    case MpvProperty::TimePos:
        return "time-pos";
    case MpvProperty::Duration:
        return "duration";
    case MpvProperty::EofReached:
        return "eof-reached";
    case MpvProperty::TrackList:
        return "track-list";
    case MpvProperty::Volume:
        return "volume";
    case MpvProperty::Mute:
        return "mute";
    case MpvProperty::AudioTrack:
        return "aid";
    case MpvProperty::SubtitleTrack:
        return "sid";
    case MpvProperty::IdleActive:
        return "idle-active";
    }
    return "";
}

} // namespace velmora
