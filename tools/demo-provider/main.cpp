// The local demo provider: a provider directory, an Xtream player API, an M3U playlist and real
// media on 127.0.0.1, for the README's demo and the integration tests.
#include "catalogue.h"
#include "media.h"
#include "options.h"
#include "playlist.h"
#include "routes.h"
#include "xmltv.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    const auto options = demo::parseOptions(argc, argv);
    if (!options)
        return 2;

    httplib::Server server;
    // Players keep connections open while they stream; leave room for API requests beside them.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    const int port = options->port == 0
                         ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    const std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);

    auto media = demo::prepareMedia(options->mediaDir);
    if (!media)
        return 1;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    demo::ServerState state{*options,
                            baseUrl,
                            demo::Catalogue(*options, baseUrl),
                            {},
                            demo::directoryBody(*options, baseUrl),
                            std::move(media),
                            demo::prepareGuideFiles(demo::xmltvGuide(*options, baseUrl, now), now)};
    state.playlist = demo::buildPlaylist(state.catalogue, *options, baseUrl);
    demo::installRoutes(server, state);

    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
