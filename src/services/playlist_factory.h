#pragma once

#include "models/provider_kind.h"
#include "services/i_playlist_service.h"

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// What a service is made from. The connection limit bounds its connection test, the login check.
struct ServiceRequest
{
    QString url;
    QString username;
    QString password;
    std::chrono::milliseconds connectionLimit{10000};
};

// Picks the playlist service for a provider kind. Every kind is one row of its table: how its
// service is made and whether it logs in with a user name and password.
class PlaylistFactory
{
public:
    // The service for an auth type ("xtream" or "m3u", any case), announced on the console. Throws
    // Failure "Tipo de playlist não suportado: {kind}" for any other kind. Makes no request.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const QString &kind, const QString &url,
                                                                         const QString &username,
                                                                         const QString &password);
    // The service of a kind without a word on the console, as the login check makes one to test.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> makeService(ProviderKind kind,
                                                                       const ServiceRequest &request);
    // Whether a provider of the kind needs a user name and password to be reached. A kind the program
    // does not speak needs both, so its start-up fails on them before the factory names the kind.
    [[nodiscard]] static bool needsCredentials(std::optional<ProviderKind> kind);
};

} // namespace velmora
