/*
 * Builds small QML items from source strings and checks the properties that make up their look,
 * without showing them. The test functions set the focused and selected flags from a data row,
 * then read colour, border, font weight and visibility back through Qt's property system. The
 * items share one engine, whose import path is set before the first test because the snippets
 * import the Velmora module.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Refers to the plugin by symbol so that the linker keeps a statically linked QML module; without
// it the Velmora import could not be resolved.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

// The focus marks follow the focus position; these check their looks per state without a window.
class TestTvFocusMarks : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    // The caller owns the result. A snippet that does not compile gives null after its errors are
    // logged, so callers check the pointer before use.
    std::unique_ptr<QObject> create(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Velmora\n" + qml, QUrl(QStringLiteral("qrc:/tst_tv_focus_marks.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object;
    }

private Q_SLOTS:
    void initTestCase() { m_engine.addImportPath(QStringLiteral("qrc:/")); }

    void tab_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<bool>("bold");
        QTest::newRow("plain") << false << false << QColor("#424242") << 0 << false;
        QTest::newRow("selected") << false << true << QColor("#2196F3") << 0 << true;
        QTest::newRow("focused") << true << false << QColor("#424242") << 2 << true;
        QTest::newRow("focused and selected") << true << true << QColor("#2196F3") << 2 << true;
    }
    void tab()
    {
        QFETCH(bool, focused);
        QFETCH(bool, selected);
        QFETCH(QColor, color);
        QFETCH(int, borderWidth);
        QFETCH(bool, bold);
        const auto tab = create("FocusTab { title: \"Filmes\" }");
        QVERIFY(tab);
        tab->setProperty("focused", focused);
        tab->setProperty("selected", selected);
        QCOMPARE(tab->property("color").value<QColor>(), color);
        QCOMPARE(tab->property("radius").toDouble(), 20.0);
        QObject *border = tab->property("border").value<QObject *>();
        QCOMPARE(border->property("width").toInt(), borderWidth);
        // The search is recursive, so a count of one also shows that the tab holds no other visual
        // item than its title.
        const auto texts = tab->findChildren<QQuickItem *>();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->property("text").toString(), QStringLiteral("Filmes"));
        QCOMPARE(texts.first()->property("font").value<QFont>().bold(), bold);
    }

    void areaIndicator_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("focused") << true;
        QTest::newRow("not focused") << false;
    }
    void areaIndicator()
    {
        QFETCH(bool, focused);
        const auto area = create("AreaIndicator { width: 300; height: 500; label: \"Lista\"; Item { objectName: \"region\"; anchors.fill: parent } }");
        QVERIFY(area);
        area->setProperty("focused", focused);
        auto *frame = area->findChild<QQuickItem *>(QStringLiteral("areaFrame"));
        auto *strip = area->findChild<QQuickItem *>(QStringLiteral("areaLabel"));
        auto *region = area->findChild<QQuickItem *>(QStringLiteral("region"));
        QVERIFY(frame && strip && region);
        // isVisible() on an item gives its effective visibility, which needs no window.
        QCOMPARE(frame->isVisible(), focused);
        QCOMPARE(strip->isVisible(), focused);
        QCOMPARE(frame->width(), 300.0);
        QCOMPARE(frame->property("border").value<QObject *>()->property("width").toInt(), 2);
        QCOMPARE(frame->property("radius").toDouble(), 4.0);
        // The region fills its parent, so 500 shows that the label strip takes no height from the
        // content.
        QCOMPARE(region->height(), 500.0);
        QCOMPARE(strip->childItems().first()->property("text").toString(), QStringLiteral("Lista"));
    }
};

QTEST_MAIN(TestTvFocusMarks)
#include "tst_tv_focus_marks.moc"
