#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The saved providers as the header's switcher and the login screen list them, in the order they
// were first saved: each one's tile, whether its login is complete and whether it is in use.
class SavedProviderList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppRouter")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        LogoRole,
        AccentColorRole,
        LoggedInRole,
        CurrentRole,
    };
    Q_ENUM(Role)

    struct Entry
    {
        QString key;
        QString name;
        QString logo;
        QColor accentColor;
        bool loggedIn{false};
        bool current{false};
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_entries.size()); }

    // Reads the list anew from the settings and the keyring; a secret that cannot be read counts as
    // logged out.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void countChanged();

private:
    QList<Entry> m_entries;
};

} // namespace velmora
