#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// The object tree of a QML document, as far as tests that read the views' source need it: each
// object's type, id, line and the source text of its bindings. Property values are not evaluated;
// JavaScript inside them is only skipped over (brackets balanced, strings and comments honoured).
struct QmlObject
{
    QString type; // as written, qualifier included ("T.Label")
    QString id;
    int line = 0;
    // Property name (grouped and attached ones dotted: "font.bold", "ToolTip.text") to its value's
    // source text; an object value reads "<object>".
    QHash<QString, QString> bindings;
    std::vector<QmlObject> children; // child objects and object values alike, in source order
};

// A property of an object named by id that the document sets from elsewhere: through a property
// alias ("property alias text: label.text") or an assignment in script ("label.text = message").
struct QmlFeed
{
    QString id;
    QString property;
};

struct QmlOutline
{
    QmlObject root;
    std::vector<QmlFeed> feeds;
    QString error; // empty when the document could be read
};

[[nodiscard]] QmlOutline outlineQml(const QString &source);

// Whether a binding's source text can only give fixed texts: a string literal, or a condition
// choosing between string literals.
[[nodiscard]] bool isFixedText(const QString &value);
