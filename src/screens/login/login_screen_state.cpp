#include "screens/login/login_screen_state.h"

#include "app/app_config.h"
#include "core/failure.h"
#include "core/settings.h"
#include "services/playlist_factory.h"
#include "services/xtream_auth_service.h"

#include <QPointer>

namespace velmora {

LoginScreenState::LoginScreenState(QObject *parent) : QObject(parent) {}

bool LoginScreenState::isTvSize(QSizeF windowSize)
{
    const bool landscape = windowSize.width() > windowSize.height();
    // 900 x 500 passes by its ratio of 1.8, while 900 x 600 (1.5) fails; 1000 x 900 passes by
    // width alone. A portrait or square window never passes.
    return landscape && (windowSize.width() >= 960 || windowSize.width() / windowSize.height() > 1.6);
}

void LoginScreenState::start()
{
    _loadProviders();
}

void LoginScreenState::decideLayout(QSizeF windowSize)
{
    isTvLayout = Settings().tvLayout(isTvSize(windowSize));
    Q_EMIT changed();
    if (isTvLayout && !selectedProvider)
        Q_EMIT focusRequested(FocusTarget::Provider);
}

void LoginScreenState::reloadDirectory()
{
    selectedProvider.reset();
    _loadProviders();
}

void LoginScreenState::login()
{
    _handleLogin();
}

void LoginScreenState::changeProvider()
{
    // The typed name and password stay until a provider is picked, when _selectProvider() clears
    // them.
    selectedProvider.reset();
    Q_EMIT changed();
    _openProviderSelector();
}

void LoginScreenState::_openProviderSelector()
{
    Q_EMIT providerSelectorRequested();
}

void LoginScreenState::_selectProvider(const ProviderConfig &provider)
{
    selectedProvider = provider;
    usernameController.clear();
    passwordController.clear();
    loginError.reset();
    Q_EMIT changed();
    // The view closes the dialog and moves the focus after the next frame.
    Q_EMIT focusRequested(FocusTarget::Username);
}

// Emits changed() itself, so callers reset their busy flags first and one signal covers both.
void LoginScreenState::setLoginError(const QString &message)
{
    loginError = message;
    Q_EMIT changed();
}

QCoro::Task<void> LoginScreenState::_loadProviders()
{
    // The screen can be destroyed while the request runs. The guard is tested after the wait,
    // before any member is touched.
    QPointer<LoginScreenState> self(this);
    isLoadingProviders = true;
    loginError.reset();
    Q_EMIT changed();
    try {
        auto loaded = co_await XtreamAuthService::fetchProviders(AppConfig::instance().directoryUrl());
        if (!self)
            co_return;
        providers = std::move(loaded);
        isLoadingProviders = false;
        Q_EMIT changed();
    } catch (const std::exception &error) {
        // On failure the providers loaded earlier stay in the list.
        if (!self)
            co_return;
        isLoadingProviders = false;
        setLoginError(QStringLiteral("Erro ao carregar provedores: %1").arg(failureText(error)));
    }
}

QCoro::Task<void> LoginScreenState::_handleLogin()
{
    if (!selectedProvider) {
        setLoginError(QStringLiteral("Selecione um provedor"));
        co_return;
    }
    if (usernameController.isEmpty() || passwordController.isEmpty()) {
        setLoginError(QStringLiteral("Usuário e senha obrigatórios"));
        co_return;
    }
    co_await _checkAndSave(*selectedProvider, usernameController.trimmed(), passwordController.trimmed());
}

QCoro::Task<void> LoginScreenState::_checkAndSave(ProviderConfig provider, QString username, QString password)
{
    QPointer<LoginScreenState> self(this);
    isLoggingIn = true;
    loginError.reset();
    Q_EMIT changed();

    const bool accepted = co_await XtreamAuthService::testProviderLogin(
        provider, username, password, XtreamAuthService::requestLimit, ProviderOptions::storedFor(provider.storageKey()));
    if (!self)
        co_return;
    if (!accepted) {
        isLoggingIn = false;
        setLoginError(QStringLiteral("Credenciais inválidas ou servidor offline"));
        co_return;
    }
    try {
        co_await XtreamAuthService::saveLoginData(provider, username, password);
    } catch (const std::exception &error) {
        // Without the encrypted store the login cannot be kept: say why instead of failing silently.
        if (self) {
            isLoggingIn = false;
            setLoginError(failureText(error));
        }
        co_return;
    }
    if (self)
        Q_EMIT self->loggedIn(provider);
}

QCoro::Task<void> LoginScreenState::_openSavedProvider(QString storageKey)
{
    QPointer<LoginScreenState> self(this);
    try {
        const StoredLogin login = co_await XtreamAuthService::savedLogin(storageKey);
        if (!self)
            co_return;
        if (!login.provider) {
            setLoginError(QStringLiteral("Dados do provedor ilegíveis"));
            co_return;
        }
        // A playlist has no account: there is nothing to type again.
        if (!login.isLoggedIn() && !PlaylistFactory::needsCredentials(login.provider->kind())) {
            co_await _checkAndSave(*login.provider, QString(), QString());
            co_return;
        }
        if (!login.isLoggedIn()) {
            _selectProvider(*login.provider);
            usernameController = login.username.value_or(QString());
            Q_EMIT changed();
            co_return;
        }
        const auto provider = co_await XtreamAuthService::switchProvider(storageKey);
        if (self && provider)
            Q_EMIT self->loggedIn(*provider);
    } catch (const std::exception &error) {
        if (self)
            setLoginError(failureText(error));
    }
}

QCoro::Task<void> LoginScreenState::_removeSavedProvider(QString storageKey)
{
    QPointer<LoginScreenState> self(this);
    try {
        co_await XtreamAuthService::removeProvider(storageKey);
    } catch (const std::exception &error) {
        if (self)
            setLoginError(failureText(error));
    }
    if (!self)
        co_return;
    if (selectedProvider && selectedProvider->storageKey() == storageKey) {
        selectedProvider.reset();
        Q_EMIT changed();
    }
    Q_EMIT savedProvidersChanged();
}

QVariantList LoginScreenState::providerList() const
{
    QVariantList list;
    list.reserve(providers.size());
    for (const ProviderConfig &provider : providers)
        list.append(QVariant::fromValue(provider));
    return list;
}

} // namespace velmora
