#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>

// Finds an object of a loaded QML scene by objectName, through QObject children and visual children
// alike (delegates and popups are only reachable one way or the other).
inline QObject *findNamed(QObject *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QObject *child : root->children()) {
        if (QObject *found = findNamed(child, name))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = findNamed(child, name))
                return found;
        }
    }
    return nullptr;
}
