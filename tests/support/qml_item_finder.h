#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>

// The first object of a loaded QML scene that matches, through QObject children and visual children
// alike (delegates and popups are only reachable one way or the other). A visual child that is also
// a QObject child is visited once: visiting it both ways doubles the work at every level.
template <typename Match>
QObject *findFirst(QObject *root, const Match &match)
{
    if (match(root))
        return root;
    for (QObject *child : root->children()) {
        if (QObject *found = findFirst(child, match))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->parent() == root)
                continue;
            if (QObject *found = findFirst(child, match))
                return found;
        }
    }
    return nullptr;
}

// Finds an object by objectName.
inline QObject *findNamed(QObject *root, const QString &name)
{
    return findFirst(root, [&name](QObject *object) { return object->objectName() == name; });
}

// Finds an item by objectName among the items shown: delegates kept for reuse stay in the scene hidden.
inline QQuickItem *findShownNamed(QObject *root, const QString &name)
{
    return qobject_cast<QQuickItem *>(findFirst(root, [&name](QObject *object) {
        auto *item = qobject_cast<QQuickItem *>(object);
        return item && item->objectName() == name && item->isVisible();
    }));
}

// Whether a dialog (a popup, no item) of that objectName is open or still closing: the screen lets
// its dialogs go once closed, so a dialog not found is not shown either.
inline bool dialogShown(QObject *root, const QString &name)
{
    const QObject *dialog = findNamed(root, name);
    return dialog && dialog->property("visible").toBool();
}

// The delegate of a row of the main screen's content list in the layout shown (landscape or
// portrait), if the list has built it.
inline QQuickItem *contentListEntry(QObject *root, int row)
{
    QQuickItem *list = findShownNamed(root, QStringLiteral("contentList"));
    if (!list)
        list = findShownNamed(root, QStringLiteral("portraitContentList"));
    QQuickItem *entry = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, row));
    return entry;
}
