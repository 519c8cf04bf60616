#include "app/app_router.h"

#include "core/failure.h"
#include "services/xtream_auth_service.h"

#include <QLoggingCategory>
#include <QPointer>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "velmora.router")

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
    m_screen = Screen::Waiting;
    Q_EMIT screenChanged();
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
    m_screen = Screen::Login;
    Q_EMIT screenChanged();
}

void AppRouter::showPlayer(const ProviderConfig &provider)
{
    // Another provider on the main screen: a new screen is built for it.
    if (m_screen == Screen::Player) {
        m_screen = Screen::Waiting;
        Q_EMIT screenChanged();
    }
    m_provider = provider;
    m_screen = Screen::Player;
    Q_EMIT screenChanged();
}

} // namespace velmora
