#pragma once

#include "screens/player/common/content_item.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace velmora {

class PlayerScreenState;
struct PlayerScreenFields;
class Preferences;

// Favourites, continue watching, watched episodes and saved positions of the main screen: their
// stored forms in the preferences store, the in-memory copies in the screen's fields, and the
// special entries the favourites and continue-watching categories show. The store answers at once,
// so every operation completes before it returns.
class PersonalLists
{
public:
    using Entry = nlohmann::ordered_json;

    explicit PersonalLists(PlayerScreenState &owner) : m_owner(owner) {}

    void _loadWatchedEpisodes();
    void _loadAllFavorites();
    void _loadFavoritesForType(const QString &type);
    void _loadAllContinueWatching();
    void _loadContinueWatchingForType(const QString &type);

    [[nodiscard]] bool _isFavorite(const ContentItem &item) const;
    // Answered from the list in memory, which holds the stored one without its damaged texts.
    [[nodiscard]] bool _isFavoriteById(const QString &id, const QString &type) const;
    void _toggleFavorite(const ContentItem &item);

    [[nodiscard]] bool _isWatched(const QString &id) const;
    void _markAsWatched(const QString &id);

    void _saveToContinueWatching(const ContentItem &item,
                                 std::optional<std::chrono::milliseconds> position = std::nullopt);
    [[nodiscard]] std::optional<std::chrono::seconds> _loadVideoPosition(const QString &contentId) const;

    [[nodiscard]] Entry _createContentFromFavorite(const Entry &entry) const;
    // A movie entry also carries "position", where playback resumes: the saved position, else the
    // entry's "savedPosition".
    [[nodiscard]] Entry _createContentFromContinue(const Entry &entry) const;
    [[nodiscard]] static Entry _createGenericContent(const QString &id, const QString &name, const QString &description,
                                                     const QString &cover, const QString &type, bool isFavorite,
                                                     bool isEpisode = false,
                                                     const std::optional<QString> &seriesId = std::nullopt,
                                                     const std::optional<Entry> &episodeDetails = std::nullopt);

private:
    // The store handle; fails while start-up has not set it.
    [[nodiscard]] Preferences &prefs() const;
    [[nodiscard]] PlayerScreenFields &fields() const;
    [[nodiscard]] Entry favoriteEntry(const ContentItem &item) const;
    [[nodiscard]] Entry continueEntry(const ContentItem &item, qint64 savedSeconds) const;
    void storeVideoPosition(const QString &contentId, qint64 seconds);

    PlayerScreenState &m_owner;
};

} // namespace velmora
