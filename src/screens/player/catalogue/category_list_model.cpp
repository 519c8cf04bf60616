#include "screens/player/catalogue/category_list_model.h"

#include <algorithm>

namespace velmora {

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryEntry &entry = m_entries.at(index.row());
    switch (role) {
    case CategoryIdRole: return entry.category.categoryId().value_or(QString::fromLatin1(SelectedCategory::allId));
    case Qt::DisplayRole:
    case LabelRole: return entry.label;
    case ChipLabelRole: return entry.chipLabel;
    case CountRole: return entry.count;
    case IsLoadingRole: return entry.isLoading;
    case IsSelectedRole: return entry.isSelected;
    case IsProviderRole: return entry.category.kind == SelectedCategory::Kind::Provider;
    default: return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {
        {CategoryIdRole, "categoryId"}, {LabelRole, "label"},         {ChipLabelRole, "chipLabel"},
        {CountRole, "count"},           {IsLoadingRole, "isLoading"}, {IsSelectedRole, "isSelected"},
        {IsProviderRole, "isProvider"},
    };
}

void CategoryListModel::setEntries(const QList<CategoryEntry> &entries)
{
    const bool sameRows = entries.size() == m_entries.size()
                          && std::equal(entries.begin(), entries.end(), m_entries.begin(),
                                        [](const CategoryEntry &a, const CategoryEntry &b) {
                                            return a.category == b.category && a.label == b.label;
                                        });
    if (!sameRows) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
        return;
    }
    // The same rows: only those whose count, loading or selected mark changed report themselves.
    for (int row = 0; row < rowCount(); ++row) {
        if (entries[row] == m_entries[row])
            continue;
        m_entries[row] = entries[row];
        Q_EMIT dataChanged(index(row), index(row));
    }
}

} // namespace velmora
