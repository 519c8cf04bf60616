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

class Preferences;

// Favourites, continue watching, watched episodes and saved positions of the main screen: their
// stored forms in the preferences store, the in-memory copies, and the special entries the
// favourites and continue-watching categories show. Each list announces its own changes. The store
// answers at once, so every operation completes before it returns. An episode's id depends on the
// series that plays, which the screen passes on whenever it changes.
class PersonalLists : public QObject
{
    Q_OBJECT

public:
    using Entry = nlohmann::ordered_json;
    using EntryList = QList<Entry>;

    explicit PersonalLists(QObject *parent = nullptr);
    ~PersonalLists() override;

    // The store every list reads and writes; nothing is stored before it is set.
    void usePreferences(std::unique_ptr<Preferences> preferences);
    [[nodiscard]] Preferences &prefs() const;
    [[nodiscard]] const QHash<ContentType, EntryList> &favoritesByType() const { return m_favoritesByType; }
    [[nodiscard]] const QHash<ContentType, EntryList> &continueWatchingByType() const { return m_continueWatchingByType; }
    [[nodiscard]] const QStringList &watchedEpisodes() const { return m_watchedEpisodes; }
    void setPlayingSeries(const std::optional<SeriesItem> &series) { m_playingSeries = series; }

    void _loadWatchedEpisodes();
    void _loadAllFavorites();
    void _loadFavoritesForType(ContentType type);
    void _loadAllContinueWatching();
    void _loadContinueWatchingForType(ContentType type);

    [[nodiscard]] bool _isFavorite(const ContentItem &item) const;
    // Answered from the list in memory, which holds the stored one without its damaged texts.
    [[nodiscard]] bool _isFavoriteById(const QString &id, ContentType type) const;
    void _toggleFavorite(const ContentItem &item);

    [[nodiscard]] bool _isWatched(const QString &id) const;
    void _markAsWatched(const QString &id);

    // The length of the media, when known, is stored with the position, so that a position in its
    // end zone is not offered for resuming.
    void _saveToContinueWatching(const ContentItem &item,
                                 std::optional<std::chrono::milliseconds> position = std::nullopt,
                                 std::optional<std::chrono::milliseconds> length = std::nullopt);
    [[nodiscard]] std::optional<std::chrono::seconds> _loadVideoPosition(const QString &contentId) const;
    // The saved position lies in the end zone of the media's stored length (false without a length).
    [[nodiscard]] bool isWatchedToTheEnd(const QString &contentId) const;
    // Where the item resumes: its saved position, none when there is none or it was watched to the end.
    [[nodiscard]] std::optional<std::chrono::seconds> resumePosition(const QString &contentId) const;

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
    // A short confirmation or failure for the user.
    void noticeRequested(const QString &text);
    void errorRequested(const QString &text);

private:
    [[nodiscard]] static Entry favoriteEntry(const ContentFacts &facts);
    [[nodiscard]] Entry continueEntry(const ContentItem &item, qint64 savedSeconds) const;
    void storeVideoPosition(const QString &contentId, qint64 seconds, std::optional<qint64> lengthSeconds);
    [[nodiscard]] std::optional<qint64> storedLength(const QString &contentId) const;
    // The in-memory list follows the stored texts of a type, damaged ones left out.
    void showFavorites(ContentType type, const QStringList &stored);
    void showContinueWatching(ContentType type, const QStringList &stored);

    std::unique_ptr<Preferences> m_prefs;
    std::optional<SeriesItem> m_playingSeries;
    QHash<ContentType, EntryList> m_continueWatchingByType{
        {ContentType::Live, {}}, {ContentType::Movie, {}}, {ContentType::Series, {}}};
    QHash<ContentType, EntryList> m_favoritesByType{
        {ContentType::Live, {}}, {ContentType::Movie, {}}, {ContentType::Series, {}}};
    QStringList m_watchedEpisodes;  // a set kept in insertion order, the order it is stored in
};

} // namespace velmora
