#include "app/app_router.h"

#include "core/failure.h"
#include "services/legacy_home.h"
#include "services/xtream_auth_service.h"

#include <QLoggingCategory>
#include <QPointer>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "velmora.router")

// A keyring that cannot be read now shows up in the first check, as it always did.
QCoro::Task<void> prepareStore()
{
    try {
        co_await LegacyHome::migrate();
        co_await XtreamAuthService::registerSavedSecrets();
    } catch (const std::exception &error) {
        qCWarning(lcRouter) << "preparing the saved logins failed:" << failureText(error);
    }
}

// Any failure of the first check counts as "not logged in".
QCoro::Task<bool> loggedInOrFalse()
{
    try {
        co_return co_await XtreamAuthService::isLoggedIn();
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<std::optional<ProviderConfig>> providerOrNone()
{
    try {
        co_return co_await XtreamAuthService::loadProviderConfig();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Clears the store in the background; nobody waits for it and the user sees no message, so a
// failure only reaches the developer diagnostics.
QCoro::Task<void> clearStoreInBackground()
{
    try {
        co_await XtreamAuthService::logout();
    } catch (const std::exception &error) {
        qCWarning(lcRouter) << "clearing the saved login failed:" << failureText(error);
    }
}

} // namespace

AppRouter::AppRouter(QObject *parent) : QObject(parent) {}

void AppRouter::start()
{
    chooseFirstScreen();
}

QCoro::Task<void> AppRouter::chooseFirstScreen()
{
    QPointer<AppRouter> self(this);
    setScreen(Screen::Waiting);
    co_await prepareStore();
    if (!self)
        co_return;
    const bool loggedIn = co_await loggedInOrFalse();
    if (!self)
        co_return;
    if (!loggedIn) {
        showLogin();
        co_return;
    }
    const auto provider = co_await providerOrNone();
    if (!self)
        co_return;
    if (!provider) {
        clearStoreInBackground();
        showLogin();
        co_return;
    }
    showPlayer(*provider);
}

void AppRouter::showLogin()
{
    setScreen(Screen::Login);
    m_savedProviders.refresh();
}

void AppRouter::reopenPlayer(const ProviderConfig &provider)
{
    setScreen(Screen::Waiting);
    showPlayer(provider);
}

QCoro::Task<void> AppRouter::_removeProvider(QString storageKey)
{
    QPointer<AppRouter> self(this);
    setScreen(Screen::Waiting);
    try {
        co_await XtreamAuthService::removeProvider(storageKey);
    } catch (const std::exception &error) {
        // The login screen still lists it, where removing it can be tried again.
        qCWarning(lcRouter) << "removing the provider failed:" << failureText(error);
    }
    if (self)
        showLogin();
}

void AppRouter::showPlayer(const ProviderConfig &provider)
{
    // The main screen belongs to one provider: a new one gets a new screen.
    if (m_screen == Screen::Player && provider != m_provider)
        setScreen(Screen::Waiting);
    m_provider = provider;
    setScreen(Screen::Player);
    m_savedProviders.refresh();
}

void AppRouter::setScreen(Screen screen)
{
    m_screen = screen;
    Q_EMIT screenChanged();
}

} // namespace velmora
