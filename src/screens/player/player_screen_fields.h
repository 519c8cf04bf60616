#pragma once

#include "models/playlist_models.h"
#include "screens/player/common/content_item.h"
#include "screens/player/common/selected_category.h"
#include "screens/player/catalogue/source_list.h"
#include "services/i_playlist_service.h"
#include "services/preferences.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// Everything the main screen shows, in the order of its state table. The views are functions of
// these fields. Focus nodes, scroll controllers and the tab animation ticker are the QML items
// themselves; the tab controller is its selected index and the search controller its text.
// The programme guide's fields (programsByChannel, currentProgramByChannel, epgCache, epgCacheTimes,
// epgCacheValidity, epgRequestsInFlight, epgUpdateTimer) live in EpgGuide, which the screen owns.
struct PlayerScreenFields
{
    using EntryList = QList<nlohmann::ordered_json>;

    // Shared: a run in flight keeps the service it awaits alive while a newer run replaces it.
    std::shared_ptr<IPlaylistService> service;
    ContentItem focusedContent;
    QHash<QString, QList<Episode>> episodesBySeries;
};

} // namespace velmora
