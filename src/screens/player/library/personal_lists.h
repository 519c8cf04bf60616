#pragma once

#include "screens/player/common/content_item.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

class PlayerScreenState;
class Preferences;

// Favourites, continue watching, watched episodes and saved positions of the main screen: their
// stored forms in the preferences store, the in-memory copies, and the special entries the
// favourites and continue-watching categories show. Each list announces its own changes. The store
// answers at once, so every operation completes before it returns.
class PersonalLists : public QObject
{
    Q_OBJECT

public:
    using Entry = nlohmann::ordered_json;
    using EntryList = QList<Entry>;

    explicit PersonalLists(PlayerScreenState &owner);
    ~PersonalLists() override;

    // The store every list reads and writes; nothing is stored before it is set.
    void usePreferences(std::unique_ptr<Preferences> preferences);
    [[nodiscard]] Preferences &prefs() const;
    [[nodiscard]] const QHash<QString, EntryList> &favoritesByType() const { return m_favoritesByType; }
    [[nodiscard]] const QHash<QString, EntryList> &continueWatchingByType() const { return m_continueWatchingByType; }
    [[nodiscard]] const QStringList &watchedEpisodes() const { return m_watchedEpisodes; }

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

Q_SIGNALS:
    void favoritesChanged();
    void continueWatchingChanged();
    void watchedEpisodesChanged();

private:
    [[nodiscard]] Entry favoriteEntry(const ContentItem &item) const;
    [[nodiscard]] Entry continueEntry(const ContentItem &item, qint64 savedSeconds) const;
    void storeVideoPosition(const QString &contentId, qint64 seconds);
    // The in-memory list follows the stored texts of a type, damaged ones left out.
    void showFavorites(const QString &type, const QStringList &stored);
    void showContinueWatching(const QString &type, const QStringList &stored);

    PlayerScreenState &m_owner;
    std::unique_ptr<Preferences> m_prefs;
    QHash<QString, EntryList> m_continueWatchingByType{
        {QStringLiteral("live"), {}}, {QStringLiteral("movie"), {}}, {QStringLiteral("series"), {}}};
    QHash<QString, EntryList> m_favoritesByType{
        {QStringLiteral("live"), {}}, {QStringLiteral("movie"), {}}, {QStringLiteral("series"), {}}};
    QStringList m_watchedEpisodes;  // a set kept in insertion order, the order it is stored in
};

} // namespace velmora
