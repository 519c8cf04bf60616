#pragma once

#include "guide_files.h"

#include <httplib.h>

namespace demo {

// The XMLTV guide: /xmltv.php for Xtream clients (gzip when they accept it) unless withXmltv is
// false, /guide.xml and /guide.xml.gz for the M3U playlist's url-tvg. All answer conditional
// requests with 304.
void installGuideRoutes(httplib::Server &server, const GuideFiles &guide, bool withXmltv);

} // namespace demo
