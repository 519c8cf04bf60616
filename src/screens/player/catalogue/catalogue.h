#pragma once

#include "models/playlist_models.h"
#include "screens/player/catalogue/category_entry.h"
#include "screens/player/catalogue/category_list_model.h"
#include "screens/player/catalogue/content_list_model.h"
#include "screens/player/catalogue/source_list.h"
#include "screens/player/common/selected_category.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velmora {

class EpgGuide;
class IPlaylistService;
class PersonalLists;
class PlaybackFlow;
class TvFocus;

// What the provider delivered for the main screen, by content type.
struct CatalogueLists
{
    QHash<ContentType, QList<Category>> categoriesByType;
    QHash<ContentType, SourceList> allContentByType;
    QHash<ContentType, SourceList> categoryContent;
    QHash<ContentType, QHash<QString, int>> categoryCounts{
        {ContentType::Live, {}}, {ContentType::Movie, {}}, {ContentType::Series, {}}};
    // Item counts per category id taken from the list of all items of a type, for a type whose
    // list names every item's category (absent otherwise).
    QHash<ContentType, QHash<QString, int>> countsFromAllItems;
    QHash<QString, bool> loadingCategories;
};

// The parts the catalogue works with; the screen makes them first and keeps them longer.
struct CatalogueNeighbours
{
    // Favourites and continue watching are categories of their own.
    const PersonalLists &personalLists;
    // Choosing an item plays it; a tab change forgets the series that plays.
    PlaybackFlow &playback;
    // Guides are loaded for the live channels that arrive.
    EpgGuide &guide;
    TvFocus &tvFocus;
};

// The catalogue of the main screen: categories and items fetched from the playlist service, the
// current tab, search text and sort, the selected category, and the two list models the views
// draw. Each property has its own signal; a list follows a change of its inputs row by row where it
// can (a personal list that changed while shown, a search that grew). The screen redraws on
// listsChanged() and shows the start-up and failures it announces.
class Catalogue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(QString currentType READ currentTypeKey NOTIFY currentTabChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool sortAlphabetically READ sortAlphabetically NOTIFY sortAlphabeticallyChanged)
    Q_PROPERTY(bool isLoadingContent READ isLoadingContent NOTIFY isLoadingContentChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY hasCategoriesChanged)
    Q_PROPERTY(int contentCount READ contentCount NOTIFY contentCountChanged)
    Q_PROPERTY(QString emptyStateMessage READ emptyStateMessage NOTIFY emptyStateMessageChanged)
    Q_PROPERTY(QString categoryListKey READ categoryListKey NOTIFY categoryListKeyChanged)
    Q_PROPERTY(QString contentListKey READ contentListKey NOTIFY contentListKeyChanged)
    Q_PROPERTY(QString portraitContentListKey READ portraitContentListKey NOTIFY portraitContentListKeyChanged)
    Q_PROPERTY(velmora::ContentListModel *contentModel READ contentModel CONSTANT)
    Q_PROPERTY(velmora::CategoryListModel *categoryModel READ categoryModel CONSTANT)

public:
    // Which in-memory personal list changed: a shown list built from it follows row by row.
    enum class PersonalList { Favorites, ContinueWatching, WatchedEpisodes };

    explicit Catalogue(CatalogueNeighbours neighbours, QObject *parent = nullptr);

    void useService(std::shared_ptr<IPlaylistService> service) { m_service = std::move(service); }
    // The screen went away: answers that arrive later are dropped.
    void close() { m_closed = true; }
    [[nodiscard]] bool isMounted() const { return !m_closed; }

    [[nodiscard]] int currentTab() const { return m_tab; }
    [[nodiscard]] QStringList tabTitles() const { return m_tabTitles; }
    [[nodiscard]] ContentType _getCurrentType() const;
    [[nodiscard]] QString currentTypeKey() const;
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    [[nodiscard]] const QString &searchQuery() const { return m_searchQuery; }
    [[nodiscard]] bool sortAlphabetically() const { return m_sortAlphabetically; }
    [[nodiscard]] bool isLoadingContent() const { return m_isLoadingContent; }
    [[nodiscard]] bool hasCategories() const;
    [[nodiscard]] int contentCount() const { return m_contentModel.rowCount(); }
    [[nodiscard]] QString emptyStateMessage() const;
    // Keys under which the lists keep their scroll offsets: one per type, and per category and type.
    [[nodiscard]] QString categoryListKey() const;
    [[nodiscard]] QString contentListKey() const;
    [[nodiscard]] QString portraitContentListKey() const;
    [[nodiscard]] ContentListModel *contentModel() { return &m_contentModel; }
    [[nodiscard]] const ContentListModel *contentModel() const { return &m_contentModel; }
    [[nodiscard]] CategoryListModel *categoryModel() { return &m_categoryModel; }
    [[nodiscard]] const SelectedCategory &selectedCategory() const { return m_selectedCategory; }
    [[nodiscard]] CatalogueLists &lists() { return m_lists; }
    [[nodiscard]] const CatalogueLists &lists() const { return m_lists; }

    // A tab chosen in a tab bar: the content type changes, the search and category start over.
    Q_INVOKABLE void changeTab(int index);
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void toggleSort() { _toggleSort(); }
    // Choosing the entry at a position of the category list.
    Q_INVOKABLE void chooseCategory(int index);

    void setLoadingContent(bool loading);
    // The field only: the lists follow at the caller's next redraw.
    void setSelectedCategory(const SelectedCategory &category);
    // The lists and the derived properties follow what changed since the last call.
    void refresh();
    void personalListChanged(PersonalList list);

    QCoro::Task<void> _loadCategories();
    void _initializeCategoryStructures();
    QCoro::Task<void> _loadAllContentForType(ContentType type);
    QCoro::Task<void> _loadCategoryContent(QString categoryId, ContentType type);

    // The list the current category shows, before search and sort.
    [[nodiscard]] SourceList currentSource() const;

    void _onTabChanged();
    void _onSearchChanged();
    void _toggleSort();

    // The entries of the category list of the current type, in position order.
    [[nodiscard]] QList<CategoryEntry> categoryEntries() const;
    // CategoryEntry::unknownCount where the number is not known (a list not delivered, a category
    // neither opened nor counted among all items).
    [[nodiscard]] int _getCategoryCount(const SelectedCategory &category, ContentType type) const;
    [[nodiscard]] int _getCategoryIndex(const SelectedCategory &category) const;
    [[nodiscard]] int _getCategoriesCount(ContentType type) const;

    // Plays the entry at index of the current list and remembers it as the list's position.
    void _selectContent(int index);

Q_SIGNALS:
    void currentTabChanged();
    void searchTextChanged();
    void searchQueryChanged();
    void sortAlphabeticallyChanged();
    void isLoadingContentChanged();
    void hasCategoriesChanged();
    void contentCountChanged();
    void emptyStateMessageChanged();
    void categoryListKeyChanged();
    void contentListKeyChanged();
    void portraitContentListKeyChanged();
    // What the lists are made from changed (delivered lists, tab, search, sort, category).
    void listsChanged();
    // The categories and the first tab's items are in (or failed): start-up is over.
    void startupListsLoaded();
    void loadFailed(const QString &message);

private:
    // What the current content list depends on; it is recomputed only when this changes.
    struct ContentInputs
    {
        ContentType type{ContentType::None};
        SelectedCategory category;
        const void *source{nullptr};
        QString query;
        bool sort{false};
        quint64 personalListsVersion{0};
        friend bool operator==(const ContentInputs &, const ContentInputs &) = default;
        // The same personal list, changed since it was shown.
        [[nodiscard]] bool sameListAs(const ContentInputs &shown) const;
        // Only the search grew (typing on): the shown items are the only candidates.
        [[nodiscard]] bool narrows(const ContentInputs &shown) const;
    };
    // The derived properties as last announced, so each signal goes out only on a change.
    struct Announced
    {
        bool hasCategories{false};
        int contentCount{0};
        QString emptyStateMessage;
        QString categoryListKey;
        QString contentListKey;
        QString portraitContentListKey;
    };

    // Positions before the provider categories: 2 for "live", 3 for the other types.
    [[nodiscard]] static int fixedEntryCount(ContentType type);
    static QCoro::Task<SourceList> fetchItems(std::shared_ptr<IPlaylistService> service, ContentType type,
                                              std::optional<QString> categoryId);
    [[nodiscard]] ContentInputs contentInputs() const;
    void reloadShownCategory();
    [[nodiscard]] int providerCategoryCount(const QString &categoryId, ContentType type) const;
    // Follows a change of what the list depends on: row by row when only the personal list it
    // shows changed, by narrowing while a search grows, else from scratch.
    void showContent(const ContentInputs &inputs);
    void announceDerived();

    CatalogueNeighbours m_neighbours;
    std::shared_ptr<IPlaylistService> m_service;
    bool m_closed{false};
    CatalogueLists m_lists;
    int m_tab{0};
    QStringList m_tabTitles{QStringLiteral("Ao Vivo"), QStringLiteral("Filmes"), QStringLiteral("Séries")};
    QString m_searchText;
    QString m_searchQuery;
    bool m_sortAlphabetically{false};
    bool m_isLoadingContent{false};
    SelectedCategory m_selectedCategory;
    ContentListModel m_contentModel;
    CategoryListModel m_categoryModel;
    std::optional<ContentInputs> m_contentInputs;
    // Counted from 1, so that 0 stands for a list that is not a personal one.
    quint64 m_personalListsVersion{1};
    quint64 m_favoritesVersion{0};
    quint64 m_shownFavoritesVersion{0};
    Announced m_announced;
};

} // namespace velmora
