// Provider text (names, titles, descriptions, track titles) must never be read as markup: Qt Quick
// would draw <font>/<a> as the provider likes and fetch <img> pictures by itself. Text and Label
// read markup unless told otherwise, and so do the controls that draw their text through their own
// label (buttons, delegates, menu items, the Material dialog's title, tool tips). This reads every
// view of the program and fails on any of them that shows anything but a fixed text without being
// made plain.

#include "qml_outline.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// A type that reads markup in a property unless the object sets the binding that makes it plain.
struct MarkupRule
{
    QStringList types;
    QString property;
    QString plainBinding; // empty: nothing makes it plain
    QString plainValue;   // empty: any value
};

const QList<MarkupRule> &markupRules()
{
    static const QList<MarkupRule> rules{
        {{QStringLiteral("Text"), QStringLiteral("Label")},
         QStringLiteral("text"),
         QStringLiteral("textFormat"),
         QStringLiteral("Text.PlainText")},
        // Their own label (IconLabel) reads markup; a contentItem of the view's replaces it.
        {{QStringLiteral("Button"), QStringLiteral("ToolButton"), QStringLiteral("RoundButton"),
          QStringLiteral("DelayButton"), QStringLiteral("ItemDelegate"), QStringLiteral("MenuItem"),
          QStringLiteral("MenuBarItem"), QStringLiteral("TabButton"), QStringLiteral("CheckBox"),
          QStringLiteral("RadioButton"), QStringLiteral("Switch"), QStringLiteral("CheckDelegate"),
          QStringLiteral("RadioDelegate"), QStringLiteral("SwitchDelegate"), QStringLiteral("SwipeDelegate")},
         QStringLiteral("text"),
         QStringLiteral("contentItem"),
         {}},
        {{QStringLiteral("ToolTip")}, QStringLiteral("text"), QStringLiteral("contentItem"), {}},
        // Material's dialog shows its title in a Label of its own.
        {{QStringLiteral("Dialog")}, QStringLiteral("title"), QStringLiteral("header"), {}},
        // The entries of its list are menu items.
        {{QStringLiteral("ComboBox")}, QStringLiteral("model"), QStringLiteral("delegate"), {}},
        // A sub-menu's title becomes the text of a menu item.
        {{QStringLiteral("Menu")}, QStringLiteral("title"), {}, {}},
    };
    return rules;
}

QString lastPart(const QString &type)
{
    return type.mid(type.lastIndexOf(u'.') + 1);
}

// Reads the views of a folder and finds what shows provider text as markup.
class MarkupCheck
{
public:
    // The program's own components by name (file name without ".qml") and their sources.
    explicit MarkupCheck(const QHash<QString, QString> &components)
    {
        for (auto it = components.begin(); it != components.end(); ++it)
            m_components.insert(it.key(), outlineQml(it.value()));
    }

    // "file:line Type.property" for each object of the document that reads markup.
    QStringList findings(const QString &file, const QString &source) const
    {
        const QmlOutline outline = outlineQml(source);
        if (!outline.error.isEmpty())
            return {QStringLiteral("%1: not read: %2").arg(file, outline.error)};
        QStringList found;
        check(file, outline, outline.root, found);
        return found;
    }

private:
    // The object as the engine makes it: the bindings of the component it is an instance of under
    // its own, and the type that component is made of at the bottom.
    QmlObject resolved(const QmlObject &object) const
    {
        QmlObject result = object;
        result.type = lastPart(object.type);
        for (int depth = 0; m_components.contains(result.type) && depth < 8; ++depth) {
            const QmlObject &root = m_components.value(result.type).root;
            for (auto it = root.bindings.begin(); it != root.bindings.end(); ++it) {
                if (!result.bindings.contains(it.key()))
                    result.bindings.insert(it.key(), it.value());
            }
            result.type = lastPart(root.type);
        }
        return result;
    }

    static bool isFed(const QmlOutline &outline, const QmlObject &object, const QString &property)
    {
        return !object.id.isEmpty() &&
               std::any_of(outline.feeds.begin(), outline.feeds.end(), [&](const QmlFeed &feed) {
                   return feed.id == object.id && feed.property == property;
               });
    }

    // Whether the property may hold anything but a fixed text.
    static bool isVariable(const QmlOutline &outline, const QmlObject &object, const QString &property)
    {
        const auto binding = object.bindings.find(property);
        return (binding != object.bindings.end() && !isFixedText(*binding)) ||
               isFed(outline, object, property);
    }

    void check(const QString &file, const QmlOutline &outline, const QmlObject &written,
               QStringList &found) const
    {
        const QmlObject object = resolved(written);
        const auto report = [&](const QString &property) {
            found << QStringLiteral("%1:%2 %3.%4").arg(file).arg(written.line).arg(written.type, property);
        };
        for (const MarkupRule &rule : markupRules()) {
            if (!rule.types.contains(object.type) || !isVariable(outline, written, rule.property))
                continue;
            const auto plain = object.bindings.find(rule.plainBinding);
            const bool madePlain = !rule.plainBinding.isEmpty() && plain != object.bindings.end() &&
                                   (rule.plainValue.isEmpty() || *plain == rule.plainValue);
            if (!madePlain)
                report(rule.property);
        }
        // Attached tool tips draw their text with the style's own Text.
        if (isVariable(outline, written, QStringLiteral("ToolTip.text")))
            report(QStringLiteral("ToolTip.text"));
        for (const QmlObject &child : written.children)
            check(file, outline, child, found);
    }

    QHash<QString, QmlOutline> m_components;
};

QHash<QString, QString> qmlFilesUnder(const QString &folder)
{
    QHash<QString, QString> files;
    QDirIterator it(folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), QString::fromUtf8(file.readAll()));
    }
    return files;
}

QHash<QString, QString> byComponentName(const QHash<QString, QString> &files)
{
    QHash<QString, QString> components;
    for (auto it = files.begin(); it != files.end(); ++it)
        components.insert(QFileInfo(it.key()).completeBaseName(), it.value());
    return components;
}

} // namespace

class TestQmlPlainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check itself, on small documents: what it must find and what it must let pass.
    void check_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("component"); // the source of "Custom.qml", if any
        QTest::addColumn<int>("findings");

        QTest::newRow("fixed text") << "Label { text: \"Canais\" }"
                                    << "" << 0;
        QTest::newRow("bound text") << "Label { text: model.name }"
                                    << "" << 1;
        QTest::newRow("made plain") << "Label { text: model.name; textFormat: Text.PlainText }"
                                    << "" << 0;
        QTest::newRow("styled is not plain") << "Text { text: name\n textFormat: Text.StyledText }"
                                             << "" << 1;
        QTest::newRow("choice of fixed texts") << "Text { text: paused ? \"▶\" : \"⏸\" }"
                                               << "" << 0;
        QTest::newRow("nested choice of fixed texts") << "Text { text: a ? \"x\"\n  : b ? \"y\" : \"z\" }"
                                                      << "" << 0;
        QTest::newRow("choice with data") << "Text { text: a ? \"x\" : b ? name : \"z\" }"
                                          << "" << 1;
        QTest::newRow("fixed text joined to data") << "Text { text: \"Próximo: \" + next.title }"
                                                   << "" << 1;
        QTest::newRow("expression over lines")
            << "Item {\n  Text {\n    text: a\n        ? b\n        : \"c\"\n  }\n}"
            << "" << 1;
        QTest::newRow("script block") << "Text {\n  text: {\n    return name\n  }\n}"
                                      << "" << 1;
        QTest::newRow("nested in an object value")
            << "Item { delegate: Item {\n  Label { text: modelData }\n} }"
            << "" << 1;
        QTest::newRow("in a list of objects")
            << "Item { data: [\n  Text { text: t },\n  Text { text: \"x\" }\n] }"
            << "" << 1;
        QTest::newRow("fed through an alias")
            << "Item {\n  property alias text: inner.text\n  Label { id: inner }\n}"
            << "" << 1;
        QTest::newRow("fed by a script")
            << "Item {\n  function show(m) { inner.text = m }\n  Text { id: inner }\n}"
            << "" << 1;
        QTest::newRow("compared in a script is not fed")
            << "Item {\n  function f(m) { return inner.text == m }\n  Text { id: inner }\n}"
            << "" << 0;
        QTest::newRow("button text") << "Button { text: name }"
                                     << "" << 1;
        QTest::newRow("button with its own content")
            << "Button { text: name\n contentItem: Label { text: parent.text; textFormat: Text.PlainText } }"
            << "" << 0;
        QTest::newRow("menu item text over lines") << "MenuItem {\n  text: [a, b]\n    .join(\" \")\n}"
                                                   << "" << 1;
        QTest::newRow("delegate text") << "ItemDelegate { text: model.name }"
                                       << "" << 1;
        QTest::newRow("tab text") << "TabButton { text: modelData }"
                                  << "" << 1;
        QTest::newRow("dialog title") << "Dialog { title: selected.title }"
                                      << "" << 1;
        QTest::newRow("dialog with its own header")
            << "Dialog { title: t\n header: Label { text: t; textFormat: Text.PlainText } }"
            << "" << 0;
        QTest::newRow("attached tool tip") << "ToolButton { ToolTip.text: tip }"
                                           << "" << 1;
        QTest::newRow("fixed tool tip") << "ToolButton { ToolTip.text: \"Guia\" }"
                                        << "" << 0;
        QTest::newRow("menu title") << "Menu { title: name }"
                                    << "" << 1;
        QTest::newRow("combo box list") << "ComboBox { model: names }"
                                        << "" << 1;
        QTest::newRow("qualified type") << "T.Label { text: name }"
                                        << "" << 1;
        QTest::newRow("other types pass") << "Item { property string text: name\n TextField { text: name } }"
                                          << "" << 0;
        QTest::newRow("grouped and attached bindings") << "Text {\n  font { bold: true; pixelSize: 12 }\n  "
                                                          "Layout.fillWidth: true\n  Behavior on opacity { "
                                                          "NumberAnimation {} }\n  text: name\n}"
                                                       << "" << 1;
        QTest::newRow("component made of a button") << "Custom { text: name }"
                                                    << "Button {}" << 1;
        QTest::newRow("component with its own content")
            << "Custom { text: name }"
            << "Button {\n  contentItem: Label { text: \"x\" }\n}" << 0;
        QTest::newRow("component made plain") << "Custom { text: name }"
                                              << "Label { textFormat: Text.PlainText }" << 0;
        QTest::newRow("unreadable document") << "Label { text: (name }"
                                             << "" << 1;
    }
    void check()
    {
        QFETCH(QString, document);
        QFETCH(QString, component);
        QFETCH(int, findings);
        QHash<QString, QString> components;
        if (!component.isEmpty())
            components.insert(QStringLiteral("Custom"), component);
        const QStringList found =
            MarkupCheck(components)
                .findings(QStringLiteral("Test.qml"), QStringLiteral("import QtQuick\n") + document);
        QVERIFY2(found.size() == findings, qPrintable(found.join(u'\n')));
    }

    void everyViewShowsProviderTextPlain()
    {
        const QHash<QString, QString> files = qmlFilesUnder(QStringLiteral(VELMORA_QML_DIR));
        QVERIFY(files.contains(QStringLiteral(VELMORA_QML_DIR "/Main.qml")));
        const MarkupCheck check(byComponentName(files));
        QStringList found;
        for (auto it = files.begin(); it != files.end(); ++it)
            found << check.findings(QDir(QStringLiteral(VELMORA_QML_DIR)).relativeFilePath(it.key()),
                                    it.value());
        found.sort();
        for (const QString &finding : found)
            qWarning().noquote() << finding;
        QVERIFY2(found.isEmpty(), "views show provider text as markup (listed above)");
    }
};

QTEST_GUILESS_MAIN(TestQmlPlainText)
#include "tst_qml_plain_text.moc"
