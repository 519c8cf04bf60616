#pragma once

#include "models/provider_config.h"
#include "models/provider_kind.h"
#include "services/i_playlist_service.h"
#include "services/provider_options.h"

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
    ProviderOptions options;
    // The saved provider's: a playlist file's copy is kept under it.
    QString storageKey;
};

// Picks the playlist service for a provider kind. Every kind is one row of its table: how its
// service is made, whether it logs in with a user name and password, and whether it has an address.
class PlaylistFactory
{
public:
    // A playlist file added by hand: its record holds no address, the service reads the program's
    // copy of the file (LocalPlaylist). Never accepted from a directory.
    static inline const QString localFileKind = QStringLiteral("m3u_file");

    // The service for an auth type ("xtream", "m3u" or "m3u_file", any case), announced on the
    // console. Throws Failure "Tipo de playlist não suportado: {kind}" for any other kind. Makes no
    // request.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const QString &kind, const QString &url,
                                                                         const QString &username,
                                                                         const QString &password,
                                                                         ProviderOptions options = {});
    // The service of a saved provider, with the options stored for it.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const ProviderConfig &provider,
                                                                         const QString &username,
                                                                         const QString &password);
    // The service of a kind without a word on the console, as the login check makes one to test.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> makeService(ProviderKind kind,
                                                                       const ServiceRequest &request);
    // Whether a provider of the kind needs a user name and password to be reached, and whether its
    // record has an address. A kind the program does not speak needs all, so its start-up fails on
    // them before the factory names the kind.
    [[nodiscard]] static bool needsCredentials(std::optional<ProviderKind> kind);
    [[nodiscard]] static bool needsAddress(std::optional<ProviderKind> kind);
};

} // namespace velmora
