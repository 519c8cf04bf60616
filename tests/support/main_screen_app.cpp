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
    return open(xtreamProvider(demo), windowSize) && state()->errorMessage().isEmpty();
}

bool MainScreenApp::open(const ProviderConfig &provider, const QString &windowSize)
{
    if (!runTask(XtreamAuthService::saveLoginData(provider, QString::fromLatin1(DemoProvider::username),
                                                  QString::fromLatin1(DemoProvider::password))))
        return false;
    // The directory is the provider's own server, as with the demo provider.
    const QString directory = QUrl(provider.dnsUrl()).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    return launch(directory, windowSize) &&
           QTest::qWaitFor([this] { return state() && !state()->isLoading(); }, 20000);
}

bool MainScreenApp::launch(const QString &directoryUrl, const QString &windowSize)
{
    if (!load(directoryUrl, windowSize) || !QTest::qWaitForWindowExposed(window()))
        return false;
    window()->requestActivate();
    return true;
}

bool MainScreenApp::load(const QString &directoryUrl, const QString &windowSize)
{
    QStringList arguments{QStringLiteral("velmora-player"), QStringLiteral("--directory-url"), directoryUrl};
    if (!windowSize.isEmpty())
        arguments << QStringLiteral("--window-size") << windowSize;
    if (!AppConfig::instance().parse(arguments, {}).isEmpty())
        return false;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    // As the program does: the window comes once its QML has compiled, through the event loop.
    QEventLoop created;
    bool done = false;
    QObject::connect(m_engine.get(), &QQmlApplicationEngine::objectCreated, &created, [&] {
        done = true;
        created.quit();
    });
    loadMainWindow(*m_engine);
    if (!done)
        created.exec();
    return window() != nullptr;
}

void MainScreenApp::close()
{
    m_engine.reset();
    // Objects the engine handed to deleteLater go now, as at the end of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ProviderConfig MainScreenApp::xtreamProvider(const DemoProvider &demo)
{
    return ProviderConfig(QStringLiteral("demo"), QStringLiteral("Velmora Demo TV"), demo.baseUrl(),
                          QStringLiteral("xtream"), demo.baseUrl() + QStringLiteral("/logos/demo-xtream.svg"),
                          QStringLiteral("#1E88E5"), QStringLiteral("#FFC107"), true);
}

ProviderConfig MainScreenApp::m3uProvider(const DemoProvider &demo)
{
    return ProviderConfig(QStringLiteral("demo-m3u"), QStringLiteral("Velmora Lista M3U"),
                          demo.baseUrl() + QStringLiteral("/playlist.m3u"), QStringLiteral("m3u"),
                          demo.baseUrl() + QStringLiteral("/logos/demo-m3u.svg"), QStringLiteral("#43A047"),
                          QStringLiteral("#FFEB3B"), true);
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
