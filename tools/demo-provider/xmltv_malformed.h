#pragma once

#include "xmltv_writer.h"

#include <cstdint>
#include <string>

namespace demo {

// What broken guides in the wild hold between good programmes, on one channel from the time given
// on: a start date that does not exist, a stop before the start, a title never closed, a stray
// unclosed <programme tag, a channel never declared, an undefined entity; then a good programme
// whose title is CDATA ("Filme <Especial>").
void writeBrokenProgrammes(XmltvWriter &writer, const std::string &channelId, std::int64_t from);

} // namespace demo
