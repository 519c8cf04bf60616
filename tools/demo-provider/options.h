#pragma once

#include <optional>
#include <string>

namespace demo {

// The only account the demo provider accepts.
inline constexpr const char *kUsername = "demo";
inline constexpr const char *kPassword = "demo123";

[[nodiscard]] inline bool hasCredentials(const std::string &username, const std::string &password)
{
    return username == kUsername && password == kPassword;
}

// Switches that break player_api/playlist answers on purpose, for error-path tests and soak runs.
struct FaultOptions
{
    int delayMs = 0;
    int failStatus = 0;
    bool malformed = false;
    bool notJson = false; // a 200 answer with an HTML error page, as a provider behind a proxy sends
    std::string onlyAction; // empty: every action

    [[nodiscard]] bool appliesTo(const std::string &action) const
    {
        return onlyAction.empty() || onlyAction == action;
    }
};

struct Options
{
    int port = 8787;
    std::string mediaDir;
    int channels = 60;
    int movies = 120;
    int series = 12;
    // Garbage among the playlist entries: binary bytes, stray tags, URLs without an #EXTINF, an
    // #EXTINF without a URL, and one 5 MB line.
    bool garbagePlaylist = false;
    // Streams answer with a redirect to the address that serves them, credentials included, as
    // providers behind a load balancer do.
    bool redirectStreams = false;
    // The XMLTV guide: the live channels first, then guide-only channels up to this many (no value
    // given: one per live channel).
    int guideChannels = -1;
    int guideDays = 2; // covered after now
    // Broken entries among the good programmes: bad dates, unclosed tags, an undefined entity.
    bool malformedGuide = false;
    // No /xmltv.php (404), as Xtream providers without a full guide answer: clients have only the
    // short guide of get_short_epg.
    bool noXmltv = false;
    // Names the first live channel, movie, series and directory provider, and titles the first
    // channel's programmes, as a hostile provider would (markup, entities); empty: the usual names.
    std::string firstName;
    FaultOptions faults;

    // The name of entry index of a list: firstName for the first one when given, else generated.
    [[nodiscard]] std::string nameOf(int index, std::string generated) const
    {
        return index == 0 && !firstName.empty() ? firstName : std::move(generated);
    }
};

// Reads the command line; prints the usage and gives nothing when it cannot.
std::optional<Options> parseOptions(int argc, char **argv);

} // namespace demo
