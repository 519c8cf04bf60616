#pragma once

#include "catalogue.h"

#include <string>

namespace demo {

// The extended M3U form of the catalogue, with the quirks real playlists have: CRLF line ends, an
// #EXTINF line without a comma, a comma inside a quoted attribute, a group mixing live and movie
// entries, series and movie names that are recognised only by words in the name.
std::string buildPlaylist(const Catalogue &catalogue, const Options &options, const std::string &baseUrl);

} // namespace demo
