// The account section through the real window on the Xvfb display: bound to the main screen of the
// demo provider, it shows what the Xtream login reported of the account, and nothing for the M3U
// playlist, which has no account.

#include "demo_provider.h"
#include "main_screen_app.h"
#include "screen_driver.h"
#include "screens/player/player_screen_state.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// The demo account's expiry, 2030-01-01T00:00:00Z, as the local date it is shown as.
QString demoExpiry()
{
    return QDateTime::fromSecsSinceEpoch(1893456000).toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// The texts shown under an item, in the order of the scene.
QStringList shownTexts(QQuickItem *item)
{
    QStringList texts;
    if (!item->isVisible())
        return texts;
    if (item->inherits("QQuickText"))
        texts << item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        texts << shownTexts(child);
    return texts;
}

} // namespace

class TestAccountSectionUi : public QObject
{
    Q_OBJECT

    DemoProvider m_demo;
    MainScreenApp m_app;

    // The section as a settings page holds it: bound to the main screen's account.
    std::unique_ptr<QQuickItem> accountSection()
    {
        QQmlComponent component(qmlEngine(m_app.window()));
        component.setData("import Velmora\n"
                          "AccountSection {\n"
                          "    required property PlayerScreenState screenState\n"
                          "    details: screenState.account\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> made(
            component.createWithInitialProperties({{QStringLiteral("screenState"), QVariant::fromValue(m_app.state())}}));
        if (!made)
            qWarning().noquote() << component.errorString();
        auto *section = qobject_cast<QQuickItem *>(made.get());
        if (!section)
            return nullptr;
        made.release();
        section->setParentItem(m_app.window()->contentItem());
        section->setZ(100);
        return std::unique_ptr<QQuickItem>(section);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScreenDriver::prepareProcess();
        QVERIFY(m_demo.start());
    }

    void cleanup() { m_app.close(); }

    void showsTheAccountOfTheProvider_data()
    {
        QTest::addColumn<bool>("xtream");
        QTest::addColumn<QStringList>("texts"); // empty: the section is hidden

        QTest::newRow("xtream") << true
                                << QStringList{"Conta", "Status", "Ativa", "Expira em", demoExpiry(), "Conexões",
                                               "0 de 2"};
        QTest::newRow("m3u") << false << QStringList();
    }

    void showsTheAccountOfTheProvider()
    {
        QFETCH(bool, xtream);
        QFETCH(QStringList, texts);
        QVERIFY(m_app.open(xtream ? MainScreenApp::xtreamProvider(m_demo) : MainScreenApp::m3uProvider(m_demo)));
        QVERIFY2(m_app.state()->errorMessage().isEmpty(), qPrintable(m_app.state()->errorMessage()));
        const std::unique_ptr<QQuickItem> section = accountSection();
        QVERIFY(section);
        QCOMPARE(section->isVisible(), !texts.isEmpty());
        QTRY_COMPARE(shownTexts(section.get()), texts);
        if (xtream)
            QTRY_VERIFY(section->height() > 0);
    }
};

QTEST_MAIN(TestAccountSectionUi)
#include "tst_account_section_ui.moc"
