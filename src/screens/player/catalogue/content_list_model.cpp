#include "screens/player/catalogue/content_list_model.h"

#include <QHash>
#include <QSet>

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
    return std::holds_alternative<Episode>(item) || flagSet(item, "isEpisode");
}

QString storedType(const ContentItem &item)
{
    const auto *map = std::get_if<nlohmann::ordered_json>(&item);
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
    return series && series->year ? QVariant(*series->year) : QVariant();
}

} // namespace

ContentListModel::ContentListModel(FavoriteTests favorites, QObject *parent)
    : QAbstractListModel(parent), m_favorites(std::move(favorites))
{
}

int ContentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.size());
}

QVariant ContentListModel::data(const QModelIndex &index, int role) const
{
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
    case ContentTypeRole: return contentTypeKey(_getContentType(item));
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
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void ContentListModel::updateContent(CurrentContent content)
{
    QStringList shown = idsOf(m_content);
    const QStringList wanted = idsOf(content);
    // Rows are told apart by id; a list that repeats one (a hand-edited store) starts over.
    if (QSet<QString>(shown.begin(), shown.end()).size() != shown.size()
        || QSet<QString>(wanted.begin(), wanted.end()).size() != wanted.size()) {
        setContent(std::move(content));
        return;
    }
    const CurrentContent previous = m_content;
    QHash<QString, qsizetype> previousRows;
    for (qsizetype row = 0; row < shown.size(); ++row)
        previousRows.insert(shown[row], row);
    removeRowsMissingFrom(shown, wanted);
    moveRowsIntoOrderOf(shown, wanted);
    insertRowsOf(shown, wanted, std::move(content));
    for (qsizetype row = 0; row < m_content.size(); ++row) {
        // An inserted row was announced as such.
        const qsizetype was = previousRows.value(shown[row], -1);
        if (was >= 0 && !sameEntry(previous.at(was), m_content.at(row)))
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
}

void ContentListModel::removeRowsMissingFrom(QStringList &shown, const QStringList &wanted)
{
    for (qsizetype row = shown.size() - 1; row >= 0; --row) {
        if (wanted.contains(shown[row]))
            continue;
        beginRemoveRows({}, int(row), int(row));
        shown.removeAt(row);
        m_content.indices.erase(m_content.indices.begin() + row);
        endRemoveRows();
    }
}

void ContentListModel::moveRowsIntoOrderOf(QStringList &shown, const QStringList &wanted)
{
    qsizetype target = 0;
    for (const QString &id : wanted) {
        const qsizetype from = shown.indexOf(id, target);
        if (from < 0)
            continue;  // a new row, inserted later
        if (from != target) {
            beginMoveRows({}, int(from), int(from), {}, int(target));
            shown.move(from, target);
            const qsizetype moved = m_content.indices[size_t(from)];
            m_content.indices.erase(m_content.indices.begin() + from);
            m_content.indices.insert(m_content.indices.begin() + target, moved);
            endMoveRows();
        }
        ++target;
    }
}

void ContentListModel::insertRowsOf(QStringList &shown, const QStringList &wanted, CurrentContent content)
{
    // The rows kept are now in the new list's order: they are read from the new list from here on,
    // and the new rows go in between, top first.
    CurrentContent growing{content.source, {}};
    for (qsizetype row = 0; row < wanted.size(); ++row) {
        if (shown.contains(wanted[row]))
            growing.indices.push_back(content.indices[size_t(row)]);
    }
    m_content = std::move(growing);
    for (qsizetype row = 0; row < wanted.size(); ++row) {
        if (row < shown.size() && shown[row] == wanted[row])
            continue;
        beginInsertRows({}, int(row), int(row));
        shown.insert(row, wanted[row]);
        m_content.indices.insert(m_content.indices.begin() + row, content.indices[size_t(row)]);
        endInsertRows();
    }
}

void ContentListModel::refreshFavorites()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {IsFavoriteRole, IsFavoriteByIdRole});
}

} // namespace velmora
