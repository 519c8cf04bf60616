#pragma once

#include "screens/player/catalogue/category_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The category entries of the current content type: fixed entries first, then the provider's.
// Entries whose identity stays the same are updated in place, so the list keeps its scroll offset
// while counts, spinners and the selection change.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by PlayerScreenState")

public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        LabelRole,
        ChipLabelRole,
        CountRole,
        IsLoadingRole,
        IsSelectedRole,
        IsProviderRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setEntries(const QList<CategoryEntry> &entries);
    [[nodiscard]] const QList<CategoryEntry> &entries() const { return m_entries; }

private:
    QList<CategoryEntry> m_entries;
};

} // namespace velmora
