/*
 * Serves the current content to a list view, looking items up by row whenever a role is read. New
 * content arrives either as a full reset or, through updateContent, as one row edit followed by
 * change signals for rows that may look different. Favourite state is asked for at read time and
 * not stored, so refreshFavorites has to announce a change of it.
 */
#include "screens/player/content_list_model.h"

#include "screens/player/list_edit.h"

#include <QHash>

namespace velmora {

namespace {

// True only for a JSON object whose key holds the boolean true; other values never throw.
bool flagSet(const ContentItem &item, const char *key)
{
    const auto *map = std::get_if<nlohmann::ordered_json>(&item);
    if (!map || !map->is_object())
        return false;
    const auto found = map->find(key);
    return found != map->end() && *found == true;
}

QString kindOf(const ContentItem &item)
{
    // The case numbers are positions in the ContentItem variant, so reordering its alternatives
    // would change the kinds reported here.
    switch (item.index()) {
    case 1: return QStringLiteral("channel");
    case 2: return QStringLiteral("movie");
    case 3: return QStringLiteral("series");
    case 4: return QStringLiteral("episode");
    default: break;
    }
    return flagSet(item, "isSpecial") ? QStringLiteral("special") : QStringLiteral("other");
}

bool isEpisodeEntry(const ContentItem &item)
{
    // Personal lists can hold an episode as a JSON object, which is recognised by its flag instead
    // of its type.
    return std::holds_alternative<Episode>(item) || flagSet(item, "isEpisode");
}

QString storedType(const ContentItem &item)
{
    const auto *map = std::get_if<nlohmann::ordered_json>(&item);
    // An entry that is not a JSON object, or has no readable type, yields an empty string.
    return map && map->is_object() ? jsonTextAt(*map, "type").value_or(QString()) : QString();
}

QStringList idsOf(const CurrentContent &content)
{
    QStringList ids;
    ids.reserve(content.size());
    for (qsizetype row = 0; row < content.size(); ++row)
        ids << _getContentId(content.at(row));
    return ids;
}

// Entries of the personal lists are JSON objects: equal texts draw the same. Other items count as
// changed.
bool sameEntry(const ContentItem &a, const ContentItem &b)
{
    const auto *first = std::get_if<nlohmann::ordered_json>(&a);
    const auto *second = std::get_if<nlohmann::ordered_json>(&b);
    return first && second && *first == *second;
}

QVariant yearOf(const ContentItem &item)
{
    const auto *series = std::get_if<SeriesItem>(&item);
    // An invalid QVariant stands for both a non-series item and a series without a year.
    return series && series->year ? QVariant(*series->year) : QVariant();
}

} // namespace

ContentListModel::ContentListModel(FavoriteTests favorites, QObject *parent)
    : QAbstractListModel(parent), m_favorites(std::move(favorites))
{
}

int ContentListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_content.size());
}

QVariant ContentListModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that are invalid, out of range or from another model before the row is used
    // for a lookup.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ContentItem item = m_content.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return _getContentName(item);
    case DescriptionRole: return _getContentDescription(item).value_or(QString());
    case HasDescriptionRole: return _getContentDescription(item).has_value();
    case CoverRole: return _getContentCover(item);
    case KindRole: return kindOf(item);
    case ContentTypeRole: return _getContentType(item);
    case IsFavoriteRole:
        // A special entry carries its own flag, fixed when the entry was built.
        return kindOf(item) == QLatin1String("special") ? flagSet(item, "isFavorite") : m_favorites.isFavorite(item);
    case IsFavoriteByIdRole: return m_favorites.isFavoriteById(_getContentId(item), _getContentType(item));
    case IsEpisodeRole: return isEpisodeEntry(item);
    case YearRole: return yearOf(item);
    case ContentIdRole: return _getContentId(item);
    case EntryTypeRole: return storedType(item);
    default: return {};
    }
}

QHash<int, QByteArray> ContentListModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {DescriptionRole, "description"},
        {HasDescriptionRole, "hasDescription"},
        {CoverRole, "cover"},
        {KindRole, "kind"},
        {ContentTypeRole, "contentType"},
        {IsFavoriteRole, "isFavorite"},
        {IsFavoriteByIdRole, "isFavoriteById"},
        {IsEpisodeRole, "isEpisode"},
        {YearRole, "year"},
        {ContentIdRole, "contentId"},
        {EntryTypeRole, "entryType"},
    };
}

void ContentListModel::setContent(CurrentContent content)
{
    // A reset makes views drop what they hold per row, which is why updateContent tries a single
    // edit first.
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void ContentListModel::updateContent(CurrentContent content)
{
    // The old ids must be read before applyEdit replaces m_content.
    const QStringList before = idsOf(m_content);
    const auto edit = singleListEdit(before, idsOf(content));
    if (!edit) {
        setContent(std::move(content));
        return;
    }
    const CurrentContent previous = applyEdit(*edit, std::move(content));
    // Maps each id to its old row; if an id repeats, its last row wins.
    QHash<QString, qsizetype> previousRows;
    for (qsizetype row = 0; row < before.size(); ++row)
        previousRows.insert(before[row], row);
    for (qsizetype row = 0; row < m_content.size(); ++row) {
        const ContentItem item = m_content.at(row);
        const qsizetype was = previousRows.value(_getContentId(item), -1);
        // Compares by id, not by position: when A, B, C becomes A, C, row 1 now holds C and is
        // checked against old row 2. New ids and items that are not JSON objects are announced
        // without a comparison.
        if (was < 0 || !sameEntry(previous.at(was), item))
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
}

CurrentContent ContentListModel::applyEdit(const ListEdit &edit, CurrentContent content)
{
    const int from = int(edit.from), to = int(edit.to);
    switch (edit.kind) {
    // The rows keep their places, so the content is swapped without row signals and the old
    // content returned for comparison.
    case ListEdit::Kind::Same: return std::exchange(m_content, std::move(content));
    case ListEdit::Kind::Remove: beginRemoveRows({}, from, from); break;
    case ListEdit::Kind::Insert: beginInsertRows({}, to, to); break;
    // Qt counts the destination before the row is taken out: moving row 1 to final row 3 passes 4,
    // while moving row 3 to row 1 passes 1.
    case ListEdit::Kind::Move: beginMoveRows({}, from, from, {}, to > from ? to + 1 : to); break;
    }
    // The swap has to happen between the begin and end calls, so that rowCount() changes exactly
    // when the view expects it.
    CurrentContent previous = std::exchange(m_content, std::move(content));
    switch (edit.kind) {
    case ListEdit::Kind::Remove: endRemoveRows(); break;
    case ListEdit::Kind::Insert: endInsertRows(); break;
    case ListEdit::Kind::Move: endMoveRows(); break;
    case ListEdit::Kind::Same: break;
    }
    return previous;
}

void ContentListModel::refreshFavorites()
{
    // An empty list has no first or last row to name in the signal. Listing the two roles spares
    // views from rereading the others.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {IsFavoriteRole, IsFavoriteByIdRole});
}

} // namespace velmora
