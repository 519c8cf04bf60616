#pragma once

#include "screens/player/catalogue/content_filter.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmora {

// The current content list as the lists of the main screen draw it. Rows are built only when a
// delegate asks for them, so a list of the whole catalogue costs nothing until it is scrolled.
class ContentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by PlayerScreenState")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        DescriptionRole,  // "" when the item has none
        HasDescriptionRole,
        CoverRole,
        KindRole,  // "channel", "movie", "series", "episode", "special" or "other"
        ContentTypeRole,
        IsFavoriteRole,  // the in-memory favourites (portrait marks); a special entry's own flag
        IsFavoriteByIdRole,  // the stored favourites, by id and type (landscape marks)
        IsEpisodeRole,
        YearRole,
        ContentIdRole,
        EntryTypeRole,  // a special entry's "type" as stored, "" when it has none
    };
    Q_ENUM(Role)

    // The two favourite tests of the personal lists; the landscape and portrait cards each use one.
    struct FavoriteTests
    {
        std::function<bool(const ContentItem &)> isFavorite;
        std::function<bool(const QString &id, ContentType type)> isFavoriteById;
    };

    explicit ContentListModel(FavoriteTests favorites, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setContent(CurrentContent content);
    // The same list after a change of the personal list it shows, followed row by row: rows that
    // went are removed, rows kept are moved into their new order, new ones are inserted, and a
    // kept row whose entry changed reports only itself. Views keep their scroll position.
    void updateContent(CurrentContent content);
    [[nodiscard]] const CurrentContent &content() const { return m_content; }
    // The favourite marks changed while the list itself did not.
    void refreshFavorites();

private:
    // The three steps of updateContent; shown holds the ids of the rows as they stand.
    void removeRowsMissingFrom(QStringList &shown, const QStringList &wanted);
    void moveRowsIntoOrderOf(QStringList &shown, const QStringList &wanted);
    void insertRowsOf(QStringList &shown, const QStringList &wanted, CurrentContent content);

    CurrentContent m_content;
    FavoriteTests m_favorites;
};

} // namespace velmora
