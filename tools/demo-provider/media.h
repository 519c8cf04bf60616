#pragma once

#include <memory>
#include <string>

namespace demo {

// The three media files every stream id of a kind shares, generated once by ffmpeg into the media
// directory and then held in memory.
struct Media
{
    std::shared_ptr<const std::string> live;    // ~30 s MPEG-TS
    std::shared_ptr<const std::string> movie;   // ~40 s MP4
    std::shared_ptr<const std::string> episode; // ~6 s MP4, so auto-play reaches the end quickly
};

// Generates what is missing (in parallel) and loads the files; gives nothing after printing the
// reason when ffmpeg fails or the directory cannot be written.
std::unique_ptr<Media> prepareMedia(const std::string &directory);

} // namespace demo
