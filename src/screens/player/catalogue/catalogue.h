#pragma once

#include "screens/player/catalogue/category_entry.h"
#include "screens/player/common/selected_category.h"
#include "screens/player/catalogue/source_list.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace velmora {

class IPlaylistService;
class PlayerScreenState;
struct PlayerScreenFields;

// The catalogue of the main screen: categories and items fetched from the playlist service, the
// current content type, the category positions, and the inputs of the current content list
// (selected category, search text, sort).
class Catalogue
{
public:
    explicit Catalogue(PlayerScreenState &owner) : m_owner(owner) {}

    QCoro::Task<void> _loadCategories();
    void _initializeCategoryStructures();
    QCoro::Task<void> _loadAllContentForType(QString type);
    QCoro::Task<void> _loadCategoryContent(QString categoryId, QString type);

    [[nodiscard]] QString _getCurrentType() const;
    // The list the current category shows, before search and sort.
    [[nodiscard]] SourceList currentSource() const;

    void _onTabChanged();
    void _onSearchChanged();
    void _toggleSort();

    // The entries of the category list of the current type, in position order.
    [[nodiscard]] QList<CategoryEntry> categoryEntries() const;
    [[nodiscard]] int _getCategoryCount(const SelectedCategory &category, const QString &type) const;
    [[nodiscard]] int _getCategoryIndex(const SelectedCategory &category) const;
    [[nodiscard]] int _getCategoriesCount(const QString &type) const;
    // Choosing the entry at a position of the category list.
    void chooseCategory(int index);

    // Plays the entry at index of the current list and remembers it as the list's position.
    void _selectContent(int index);
    void _updateContentInfo(const ContentItem &item);

private:
    [[nodiscard]] PlayerScreenFields &fields() const;
    // Positions before the provider categories: 2 for "live", 3 for the other types.
    [[nodiscard]] static int fixedEntryCount(const QString &type);
    static QCoro::Task<SourceList> fetchItems(std::shared_ptr<IPlaylistService> service, QString type,
                                              std::optional<QString> categoryId);

    PlayerScreenState &m_owner;
};

} // namespace velmora
