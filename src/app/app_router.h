#pragma once

#include "app/saved_provider_list.h"
#include "models/provider_config.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// Which screen the window shows, and the saved providers. Screens replace each other (never stack),
// so this one value is the whole navigation history. Start-up moves an old single-provider home to
// its per-provider places and decides the first screen from the current provider's login.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(velmora::ProviderConfig provider READ provider NOTIFY screenChanged)
    Q_PROPERTY(velmora::SavedProviderList *savedProviders READ savedProviders CONSTANT)

public:
    enum class Screen
    {
        Waiting,
        Login,
        Player
    };
    Q_ENUM(Screen)

    explicit AppRouter(QObject *parent = nullptr);

    [[nodiscard]] Screen screen() const { return m_screen; }
    // The provider the main screen is shown for.
    [[nodiscard]] const ProviderConfig &provider() const { return m_provider; }
    [[nodiscard]] SavedProviderList *savedProviders() { return &m_savedProviders; }

    // The first-screen decision: waiting view while the saved login and then the provider record
    // are read; login screen unless both are there.
    Q_INVOKABLE void start();
    Q_INVOKABLE void showLogin();
    // The main screen for this provider, built anew when another one was shown.
    Q_INVOKABLE void showPlayer(const velmora::ProviderConfig &provider);
    Q_INVOKABLE void refreshSavedProviders() { m_savedProviders.refresh(); }
    // The main screen built anew for the provider, whose record or options changed.
    Q_INVOKABLE void reopenPlayer(const velmora::ProviderConfig &provider);
    // Leaves the main screen, so nothing more is written for the provider, deletes everything kept
    // for it and shows the login screen.
    Q_INVOKABLE void removeProvider(const QString &storageKey) { _removeProvider(storageKey); }

    QCoro::Task<void> chooseFirstScreen();
    QCoro::Task<void> _removeProvider(QString storageKey);

Q_SIGNALS:
    void screenChanged();

private:
    void setScreen(Screen screen);

    Screen m_screen{Screen::Waiting};
    ProviderConfig m_provider;
    SavedProviderList m_savedProviders;
};

} // namespace velmora
