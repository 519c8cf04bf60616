// The real window on the Xvfb display: a saved login opens the main screen against the demo
// provider, the category list and items show, and typing a search shrinks the list.

#include "app/app_config.h"
#include "app/engine_setup.h"
#include "async_test.h"
#include "demo_provider.h"
#include "qml_item_finder.h"
#include "screen_test_env.h"
#include "services/xtream_auth_service.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <clocale>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

constexpr int waitMs = 20000;

} // namespace

class TestPlayerScreenUi : public QObject
{
    Q_OBJECT
    DemoProvider m_demo;
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)); }
    QObject *named(const QString &name) const { return findNamed(window(), name); }
    QVariant property(const QString &name, const char *key) const
    {
        QObject *found = named(name);
        return found ? found->property(key) : QVariant();
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    void screenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral("/work/screens"));
        QVERIFY(window()->grabWindow().save(QStringLiteral("/work/screens/%1.png").arg(name)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(m_demo.start());
    }

    void savedLoginShowsCatalogueAndSearchShrinksTheList()
    {
        const auto provider = ProviderConfig(QStringLiteral("demo"), QStringLiteral("Velmora Demo TV"),
                                             m_demo.baseUrl(), QStringLiteral("xtream"), std::nullopt,
                                             QStringLiteral("#1E88E5"), QStringLiteral("#FFC107"), true);
        QVERIFY(runTask(XtreamAuthService::saveLoginData(provider, QStringLiteral("demo"), QStringLiteral("demo123"))));
        QVERIFY(AppConfig::instance()
                    .parse({QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), m_demo.baseUrl(),
                            QStringLiteral("--window-size"), QStringLiteral("1280x720")},
                           {})
                    .isEmpty());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();

        QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("playerScreenState")), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!property(QStringLiteral("playerScreenState"), "isLoading").toBool(), waitMs);
        QCOMPARE(property(QStringLiteral("playerScreenState"), "errorMessage").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(property(QStringLiteral("contentList"), "count").toInt() > 0, waitMs);
        QVERIFY(property(QStringLiteral("categoryList"), "count").toInt() > 2);
        const int allItems = property(QStringLiteral("contentList"), "count").toInt();
        QCOMPARE(property(QStringLiteral("itemCounter"), "text").toString(), QStringLiteral("%1 itens").arg(allItems));
        QTest::qWait(500);  // let the logos arrive for the picture
        screenshot(QStringLiteral("player_screen_live"));

        auto *search = qobject_cast<QQuickItem *>(named(QStringLiteral("searchField")));
        QVERIFY(search);
        search->forceActiveFocus();
        type(QStringLiteral("tv"));
        QTRY_VERIFY(property(QStringLiteral("contentList"), "count").toInt() < allItems);
        QVERIFY(property(QStringLiteral("contentList"), "count").toInt() > 0);
        screenshot(QStringLiteral("player_screen_search"));

        type(QStringLiteral("zzz"));
        QTRY_COMPARE(property(QStringLiteral("contentList"), "count").toInt(), 0);
        QVERIFY(property(QStringLiteral("emptyStateText"), "visible").toBool());
        screenshot(QStringLiteral("player_screen_empty"));
    }
};

int main(int argc, char *argv[])
{
    isolatePreferences();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    nameApplication();
    TestPlayerScreenUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_screen_ui.moc"
