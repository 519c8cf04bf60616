#pragma once

#include "catalogue.h"
#include "guide_files.h"
#include "media.h"
#include "options.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace demo {

// Everything the handlers answer from, built once before the server starts listening.
struct ServerState
{
    Options options;
    std::string baseUrl; // http://127.0.0.1:PORT
    Catalogue catalogue;
    std::string playlist;
    std::string directory;
    std::unique_ptr<Media> media;
    GuideFiles guide;
};

void installRoutes(httplib::Server &server, const ServerState &state);

// The /api/providers answer: the Xtream provider, the M3U provider and one whose logo is missing.
std::string directoryBody(const Options &options, const std::string &baseUrl);

} // namespace demo
