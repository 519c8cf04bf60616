#pragma once

#include "demo_provider.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

namespace velmora {
class PlayerScreenState;
class ProviderConfig;
}

// The real program's window on the test display, opened with a saved login for the demo provider
// so it starts on the main screen.
class MainScreenApp
{
public:
    // Saves the login, loads Main.qml and waits until the catalogue has loaded; false on failure.
    // An empty window size leaves --window-size out, as a plain start of the program does.
    bool start(const DemoProvider &demo, const QString &windowSize = QStringLiteral("1280x720"));
    // The same with any saved provider, whatever the loading ends in: false only when the main
    // screen does not come up or does not finish loading.
    bool open(const velmora::ProviderConfig &provider, const QString &windowSize = QStringLiteral("1280x720"));
    // Loads Main.qml as the program starts, with whatever login is saved, and waits for the window.
    bool launch(const QString &directoryUrl, const QString &windowSize = QStringLiteral("1280x720"));
    // Only loads Main.qml: the window exists but has not been drawn yet.
    bool load(const QString &directoryUrl, const QString &windowSize = QStringLiteral("1280x720"));
    // Closes the window and the engine as quitting the program does.
    void close();

    // The demo provider's Xtream account, or its M3U playlist.
    [[nodiscard]] static velmora::ProviderConfig xtreamProvider(const DemoProvider &demo);
    [[nodiscard]] static velmora::ProviderConfig m3uProvider(const DemoProvider &demo);

    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] velmora::PlayerScreenState *state() const;
    [[nodiscard]] QObject *named(const QString &name) const;
    // Saves a PNG of the window under /work/screens.
    bool screenshot(const QString &name) const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
