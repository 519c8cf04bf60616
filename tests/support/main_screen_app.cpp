#include "main_screen_app.h"

#include "app/app_config.h"
#include "app/engine_setup.h"
#include "async_test.h"
#include "qml_item_finder.h"
#include "screens/player/player_screen_state.h"
#include "services/xtream_auth_service.h"

#include <QDir>
#include <QtTest>

using namespace velmora;

bool MainScreenApp::start(const DemoProvider &demo, const QString &windowSize)
{
    const auto provider = ProviderConfig(QStringLiteral("demo"), QStringLiteral("Velmora Demo TV"), demo.baseUrl(),
                                         QStringLiteral("xtream"), demo.baseUrl() + QStringLiteral("/logos/demo-xtream.svg"),
                                         QStringLiteral("#1E88E5"), QStringLiteral("#FFC107"), true);
    if (!runTask(XtreamAuthService::saveLoginData(provider, QStringLiteral("demo"), QStringLiteral("demo123"))))
        return false;
    const QStringList arguments{QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), demo.baseUrl(),
                                QStringLiteral("--window-size"), windowSize};
    if (!AppConfig::instance().parse(arguments, {}).isEmpty())
        return false;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    m_engine->load(QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));
    if (!window() || !QTest::qWaitForWindowExposed(window()))
        return false;
    window()->requestActivate();
    QTest::qWaitFor([this] { return state() && !state()->isLoading(); }, 20000);
    return state() && !state()->isLoading() && state()->errorMessage().isEmpty();
}

QQuickWindow *MainScreenApp::window() const
{
    return m_engine ? qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0)) : nullptr;
}

PlayerScreenState *MainScreenApp::state() const
{
    return qobject_cast<PlayerScreenState *>(named(QStringLiteral("playerScreenState")));
}

QObject *MainScreenApp::named(const QString &name) const
{
    return window() ? findNamed(window(), name) : nullptr;
}

bool MainScreenApp::screenshot(const QString &name) const
{
    QDir().mkpath(QStringLiteral("/work/screens"));
    return window()->grabWindow().save(QStringLiteral("/work/screens/%1.png").arg(name));
}
