#pragma once

#include "models/provider_config.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// Which screen the window shows. Screens replace each other (never stack), so this one value is
// the whole navigation history. Start-up decides the first screen from the login store.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(velmora::ProviderConfig provider READ provider NOTIFY screenChanged)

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

    // The first-screen decision: waiting view while the saved login and then the provider record
    // are read; login screen unless both are there.
    Q_INVOKABLE void start();
    Q_INVOKABLE void showLogin();
    Q_INVOKABLE void showPlayer(const velmora::ProviderConfig &provider);

    QCoro::Task<void> chooseFirstScreen();

Q_SIGNALS:
    void screenChanged();

private:
    Screen m_screen{Screen::Waiting};
    ProviderConfig m_provider;
};

} // namespace velmora
