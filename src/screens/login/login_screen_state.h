#pragma once

#include "models/provider_config.h"

#include <QCoroTask>
#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// Everything the login screen shows, and its operations: loading the provider directory, choosing
// a provider and checking the typed credentials. The QML views bind to these properties; the focus
// handles are the views' own items, moved by focusRequested.
class LoginScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList providers READ providerList NOTIFY changed)
    Q_PROPERTY(bool hasSelectedProvider READ hasSelectedProvider NOTIFY changed)
    Q_PROPERTY(velmora::ProviderConfig selectedProvider READ selectedProviderOrEmpty NOTIFY changed)
    Q_PROPERTY(QString usernameController MEMBER usernameController NOTIFY changed)
    Q_PROPERTY(QString passwordController MEMBER passwordController NOTIFY changed)
    Q_PROPERTY(bool isLoggingIn MEMBER isLoggingIn NOTIFY changed)
    Q_PROPERTY(bool isLoadingProviders MEMBER isLoadingProviders NOTIFY changed)
    Q_PROPERTY(QString loginError READ loginErrorText NOTIFY changed)
    Q_PROPERTY(bool isTvLayout MEMBER isTvLayout NOTIFY changed)

public:
    enum class FocusTarget
    {
        Provider,
        Username
    };
    Q_ENUM(FocusTarget)

    explicit LoginScreenState(QObject *parent = nullptr);

    // The TV test of this screen: landscape, and at least 960 wide or wider than 1.6 times the height.
    [[nodiscard]] static bool isTvSize(QSizeF windowSize);

    // Starts loading the directory (not awaited) the moment the screen is shown.
    Q_INVOKABLE void start();
    // Decided after the first frame, and again when the TV mode setting changes; in the TV layout
    // the provider button takes the focus.
    Q_INVOKABLE void decideLayout(QSizeF windowSize);
    // The directory's address changed: the choice made from the old one is dropped.
    Q_INVOKABLE void reloadDirectory();
    // The action of "ENTRAR".
    Q_INVOKABLE void login();
    // A click on the provider card: the selection is cleared and the selector opens.
    Q_INVOKABLE void changeProvider();
    Q_INVOKABLE void _selectProvider(const velmora::ProviderConfig &provider);
    // A saved provider: a logged-in one opens at once (loggedIn), a logged-out one is selected for
    // the login, with its user name when one is kept.
    Q_INVOKABLE void openSavedProvider(const QString &storageKey) { _openSavedProvider(storageKey); }
    // "Remover": everything kept of the provider goes; savedProvidersChanged follows.
    Q_INVOKABLE void removeSavedProvider(const QString &storageKey) { _removeSavedProvider(storageKey); }

    QCoro::Task<void> _handleLogin();
    QCoro::Task<void> _loadProviders();

    QList<ProviderConfig> providers;
    std::optional<ProviderConfig> selectedProvider;
    QString usernameController;
    QString passwordController;
    bool isLoggingIn{false};
    bool isLoadingProviders{true};
    std::optional<QString> loginError;
    bool isTvLayout{false};

Q_SIGNALS:
    void changed();
    void focusRequested(velmora::LoginScreenState::FocusTarget target);
    // The view opens the provider selector (a modal dialog over this screen).
    void providerSelectorRequested();
    // The login is saved: the main screen replaces this one for the provider.
    void loggedIn(const velmora::ProviderConfig &provider);
    void savedProvidersChanged();

private:
    [[nodiscard]] QVariantList providerList() const;
    [[nodiscard]] bool hasSelectedProvider() const { return selectedProvider.has_value(); }
    [[nodiscard]] ProviderConfig selectedProviderOrEmpty() const
    {
        return selectedProvider.value_or(ProviderConfig());
    }
    [[nodiscard]] QString loginErrorText() const { return loginError.value_or(QString()); }
    void _openProviderSelector();
    QCoro::Task<void> _openSavedProvider(QString storageKey);
    // The login check of the provider's kind; when it passes, the login is saved and the main
    // screen follows.
    QCoro::Task<void> _checkAndSave(ProviderConfig provider, QString username, QString password);
    QCoro::Task<void> _removeSavedProvider(QString storageKey);
    void setLoginError(const QString &message);
};

} // namespace velmora
