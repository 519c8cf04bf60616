#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace demo {

namespace {

constexpr const char *kUsage = R"(usage: velmora-demo-provider [options]
  --port N            port on 127.0.0.1 (0 picks a free one; default 8787)
  --media-dir DIR     where generated media is kept (default $XDG_CACHE_HOME/velmora-demo-provider)
  --channels N        live channels (default 60)
  --movies N          movies (default 120)
  --series N          series (default 12)
  --delay-ms N        delay every player_api/playlist answer
  --fail-status CODE  answer every player_api/playlist request with this status
  --malformed         cut player_api/playlist bodies in half (malformed JSON)
  --not-json          answer player_api/playlist with an HTML error page and status 200
  --only-action NAME  limit the four switches above to one action (get_short_epg, ...);
                      "login" is player_api without an action, "playlist" the M3U playlist
  --garbage-playlist  mix garbage lines (binary bytes, stray tags, a 5 MB line) into the playlist
  --redirect-streams  answer stream requests with a redirect to a balanced address (302)
  --guide-channels N  channels of the XMLTV guide: the live ones, then guide-only extras
                      (default: the live channels)
  --guide-days D      days after now the XMLTV guide covers (default 2)
  --malformed-guide   mix broken programmes (bad dates, unclosed tags, an undefined entity) into the
                      XMLTV guide
  --no-xmltv          serve no xmltv.php (404): the short guide is all there is
  --first-name TEXT   the name of the first channel, movie, series and provider, and the title of
                      the first channel's programmes (for tests of how players show provider text)
)";

std::string defaultMediaDir()
{
    if (const char *cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return std::string(cache) + "/velmora-demo-provider";
    const char *home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.cache/velmora-demo-provider";
}

bool readCount(const char *text, int &target)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 10'000'000)
        return false;
    target = int(value);
    return true;
}

} // namespace

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    options.mediaDir = defaultMediaDir();
    const std::map<std::string, std::function<bool(const char *)>> withValue{
        {"--port", [&](const char *v) { return readCount(v, options.port); }},
        {"--media-dir",
         [&](const char *v) {
             options.mediaDir = v;
             return true;
         }},
        {"--channels", [&](const char *v) { return readCount(v, options.channels); }},
        {"--movies", [&](const char *v) { return readCount(v, options.movies); }},
        {"--series", [&](const char *v) { return readCount(v, options.series); }},
        {"--delay-ms", [&](const char *v) { return readCount(v, options.faults.delayMs); }},
        {"--fail-status", [&](const char *v) { return readCount(v, options.faults.failStatus); }},
        {"--guide-channels", [&](const char *v) { return readCount(v, options.guideChannels); }},
        {"--guide-days", [&](const char *v) { return readCount(v, options.guideDays); }},
        {"--first-name",
         [&](const char *v) {
             options.firstName = v;
             return true;
         }},
        {"--only-action",
         [&](const char *v) {
             options.faults.onlyAction = v;
             return true;
         }},
    };
    const std::map<std::string, bool *> switches{{"--malformed", &options.faults.malformed},
                                                 {"--not-json", &options.faults.notJson},
                                                 {"--garbage-playlist", &options.garbagePlaylist},
                                                 {"--redirect-streams", &options.redirectStreams},
                                                 {"--malformed-guide", &options.malformedGuide},
                                                 {"--no-xmltv", &options.noXmltv}};
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (const auto flag = switches.find(name); flag != switches.end()) {
            *flag->second = true;
            continue;
        }
        const auto option = withValue.find(name);
        if (option == withValue.end() || i + 1 >= argc || !option->second(argv[++i])) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
    }
    if (options.guideChannels < 0)
        options.guideChannels = options.channels;
    return options;
}

} // namespace demo
