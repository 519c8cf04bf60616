#pragma once

#include "services/i_playlist_service.h"

#include <memory>

namespace velmora {

// Picks the playlist service for a provider kind ("xtream" or "m3u", any case).
class PlaylistFactory
{
public:
    // Throws Failure "Tipo de playlist não suportado: {kind}" for any other kind. Makes no request.
    [[nodiscard]] static std::unique_ptr<IPlaylistService> createService(const QString &kind, const QString &url,
                                                                         const QString &username,
                                                                         const QString &password);
};

} // namespace velmora
