#pragma once

#include "models/provider_config.h"
#include "services/i_playlist_service.h"
#include "services/provider_options.h"

#include <memory>

namespace velmora {

// Picks the playlist service for a provider kind ("xtream", "m3u" or "m3u_file", any case).
class PlaylistFactory
{
public:
    // A playlist file added by hand: its record holds no address, the service reads the program's
    // copy of the file (LocalPlaylist). Never accepted from a directory.
    static inline const QString localFileKind = QStringLiteral("m3u_file");

    // Throws Failure "Tipo de playlist não suportado: {kind}" for any other kind. Makes no request.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const QString &kind, const QString &url,
                                                                         const QString &username,
                                                                         const QString &password,
                                                                         ProviderOptions options = {});
    // The service of a saved provider, with the options stored for it.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const ProviderConfig &provider,
                                                                         const QString &username,
                                                                         const QString &password);
    // Whether the kind's login takes a user name and a password, and whether its record has an
    // address: a playlist has no account, a playlist file no address.
    [[nodiscard]] static bool needsCredentials(const QString &kind);
    [[nodiscard]] static bool needsAddress(const QString &kind);
};

} // namespace velmora
