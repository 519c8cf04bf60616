#include "routes.h"

#include "artwork.h"
#include "guide.h"
#include "guide_routes.h"
#include "http_body.h"
#include "request_log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char *kJson = "application/json";

struct ProviderLogo
{
    const char *file;
    const char *background;
    const char *foreground;
    const char *text;
};

constexpr ProviderLogo kProviderLogos[] = {
    {"demo-xtream", "#1E88E5", "#FFC107", "VD"},
    {"demo-m3u", "#43A047", "#FFEB3B", "M3U"},
};

int toInt(const std::string &text, int fallback)
{
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (const std::exception &) {
        return fallback;
    }
}

// Sends a player_api or playlist body through the failure switches of the command line.
void answer(const FaultOptions &faults, const std::string &action, const std::string &body, const char *type,
            httplib::Response &response)
{
    if (!faults.appliesTo(action)) {
        sendBody(response, body, type);
        return;
    }
    if (faults.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(faults.delayMs));
    if (faults.failStatus > 0) {
        response.status = faults.failStatus;
        sendBody(response, R"({"error":"falha simulada"})", kJson);
        return;
    }
    if (faults.notJson) {
        sendBody(response, "<html><body><h1>503 Service Temporarily Unavailable</h1></body></html>",
                 "text/html; charset=utf-8");
        return;
    }
    sendBody(response, faults.malformed ? body.substr(0, body.size() / 2) : body, type);
}

std::string accountBody(const ServerState &state)
{
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The password is not echoed back: nothing needs it and answers end up in logs and caches.
    return Json{{"user_info",
                 {{"username", kUsername},
                  {"message", "Bem-vindo ao Velmora Demo TV"},
                  {"auth", 1},
                  {"status", "Active"},
                  {"exp_date", "1893456000"},
                  {"is_trial", "0"},
                  {"active_cons", "0"},
                  {"created_at", "1700000000"},
                  {"max_connections", "2"},
                  {"allowed_output_formats", {"ts", "m3u8"}}}},
                {"server_info",
                 {{"url", "127.0.0.1"},
                  {"port", state.baseUrl.substr(state.baseUrl.rfind(':') + 1)},
                  {"server_protocol", "http"},
                  {"timezone", "America/Sao_Paulo"},
                  {"timestamp_now", now}}}}
        .dump();
}

std::string playerApiBody(const ServerState &state, const httplib::Request &request,
                          const std::string &action)
{
    const Catalogue &catalogue = state.catalogue;
    const std::string category = request.get_param_value("category_id");
    if (action == "login")
        return accountBody(state);
    if (action == "get_live_categories")
        return catalogue.categoriesBody(Kind::Live);
    if (action == "get_vod_categories")
        return catalogue.categoriesBody(Kind::Movie);
    if (action == "get_series_categories")
        return catalogue.categoriesBody(Kind::Series);
    if (action == "get_live_streams")
        return catalogue.itemsBody(Kind::Live, category);
    if (action == "get_vod_streams")
        return catalogue.itemsBody(Kind::Movie, category);
    if (action == "get_series")
        return catalogue.itemsBody(Kind::Series, category);
    if (action == "get_series_info") {
        const std::string *info = catalogue.seriesInfoBody(request.get_param_value("series_id"));
        return info ? *info : R"({"seasons":[],"info":{},"episodes":[]})";
    }
    if (action == "get_short_epg") {
        const int channel = toInt(request.get_param_value("stream_id"), 0);
        const int limit = std::clamp(toInt(request.get_param_value("limit"), 4), 1, 48);
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        return shortGuideBody(state.options, channel, catalogue.hasLiveStream(channel), limit, now);
    }
    return R"({"error":"ação desconhecida"})";
}

void servePlayerApi(const ServerState &state, const httplib::Request &request, httplib::Response &response)
{
    const std::string action = request.has_param("action") ? request.get_param_value("action") : "login";
    if (!hasCredentials(request.get_param_value("username"), request.get_param_value("password"))) {
        answer(state.options.faults, action, R"({"user_info":null,"error":"Usuário ou senha inválidos"})",
               kJson, response);
        return;
    }
    answer(state.options.faults, action, playerApiBody(state, request, action), kJson, response);
}

void serveStream(const ServerState &state, const httplib::Request &request, httplib::Response &response)
{
    const std::string kind = request.matches[1], extension = request.matches[5];
    if (!hasCredentials(request.matches[2], request.matches[3])) {
        response.status = 403;
        return;
    }
    if (state.options.redirectStreams && !request.has_param("token")) {
        response.set_redirect(state.baseUrl + request.path + "?token=balanced");
        return;
    }
    const int id = toInt(request.matches[4], 0);
    const Catalogue &catalogue = state.catalogue;
    if (kind == "live" && extension == "ts" && catalogue.hasLiveStream(id))
        serveBytes(response, state.media->live, "video/mp2t");
    else if (kind == "movie" && extension == "mp4" && catalogue.hasMovieMedia(id))
        serveBytes(response, state.media->movie, "video/mp4");
    else if (kind == "series" && extension == "mp4" && catalogue.hasEpisode(id))
        serveBytes(response, state.media->episode, "video/mp4");
    else
        response.status = 404;
}

// A catch-up request: /timeshift/{user}/{password}/{minutes}/{YYYY-MM-DD:HH-MM}/{id}.ts, answered with
// the live media whatever the time asked for.
void serveTimeshift(const ServerState &state, const httplib::Request &request, httplib::Response &response)
{
    static const std::regex minutes(R"([1-9]\d*)"), startTime(R"(\d{4}-\d{2}-\d{2}:\d{2}-\d{2})");
    if (!hasCredentials(request.matches[1], request.matches[2])) {
        response.status = 403;
        return;
    }
    if (std::regex_match(request.matches[3].str(), minutes) &&
        std::regex_match(request.matches[4].str(), startTime) &&
        state.catalogue.hasArchive(toInt(request.matches[5], 0)))
        serveBytes(response, state.media->live, "video/mp2t");
    else
        response.status = 404;
}

void serveLogo(const ServerState &state, const httplib::Request &request, httplib::Response &response)
{
    const std::string name = request.matches[1];
    for (const ProviderLogo &logo : kProviderLogos)
        if (name == logo.file) {
            sendBody(response, logoSvg(logo.background, logo.foreground, logo.text), "image/svg+xml");
            return;
        }
    const std::string prefix = "channel-";
    const int channel = name.starts_with(prefix) ? toInt(name.substr(prefix.size()), 0) : 0;
    if (!state.catalogue.hasLiveStream(channel)) {
        response.status = 404;
        return;
    }
    sendBody(response, logoSvg("#263238", "#FFFFFF", "TV " + std::to_string(channel)), "image/svg+xml");
}

void serveCover(const httplib::Request &request, httplib::Response &response)
{
    const std::string kind = request.matches[1];
    const int id = toInt(request.matches[2], 0);
    sendBody(response, coverSvg(id, (kind == "movie" ? "Filme " : "Série ") + std::to_string(id)),
             "image/svg+xml");
}

} // namespace

std::string directoryBody(const Options &options, const std::string &baseUrl)
{
    auto provider = [&](const char *id, const std::string &name, const std::string &dnsUrl,
                        const char *authType, const std::string &logo, const char *primary,
                        const char *secondary) {
        return Json{{"id", id},
                    {"provider_name", name},
                    {"dns_url", dnsUrl},
                    {"auth_type", authType},
                    {"logo", baseUrl + logo},
                    {"primary_color", primary},
                    {"secondary_color", secondary},
                    {"active", true}};
    };
    return Json{{"success", true},
                {"providers",
                 {provider("demo-xtream", options.nameOf(0, "Velmora Demo TV"), baseUrl, "xtream",
                           "/logos/demo-xtream.svg", "#1E88E5", "#FFC107"),
                  provider("demo-m3u", "Velmora Lista M3U", baseUrl + "/playlist.m3u", "m3u",
                           "/logos/demo-m3u.svg", "#43A047", "#FFEB3B"),
                  provider("demo-broken-logo", "Provedor Sem Logo", baseUrl, "xtream",
                           "/logos/missing-provider.svg", "#8E24AA", "#FF7043")}}}
        .dump();
}

void installRoutes(httplib::Server &server, const ServerState &state)
{
    server.set_pre_routing_handler([](const httplib::Request &request, httplib::Response &) {
        logRequest(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/api/providers", [&state](const httplib::Request &, httplib::Response &response) {
        sendBody(response, state.directory, kJson);
    });
    server.Get("/player_api.php", [&state](const httplib::Request &request, httplib::Response &response) {
        servePlayerApi(state, request, response);
    });
    server.Get("/playlist.m3u", [&state](const httplib::Request &, httplib::Response &response) {
        answer(state.options.faults, "playlist", state.playlist, "audio/x-mpegurl; charset=utf-8", response);
    });
    server.Get(R"(/(live|movie|series)/([^/]+)/([^/]+)/(\d+)\.(ts|mp4))",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   serveStream(state, request, response);
               });
    server.Get(R"(/timeshift/([^/]+)/([^/]+)/([^/]+)/([^/]+)/(\d+)\.ts)",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   serveTimeshift(state, request, response);
               });
    server.Get(R"(/logos/([\w.-]+)\.svg)",
               [&state](const httplib::Request &request, httplib::Response &response) {
                   serveLogo(state, request, response);
               });
    server.Get(R"(/covers/(movie|series)-(\d+)\.svg)", serveCover);
    installGuideRoutes(server, state.guide, !state.options.noXmltv);
}

} // namespace demo
