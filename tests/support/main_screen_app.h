#pragma once

#include "demo_provider.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

namespace velmora {
class PlayerScreenState;
}

// The real program's window on the test display, opened with a saved login for the demo provider
// so it starts on the main screen.
class MainScreenApp
{
public:
    // Saves the login, loads Main.qml and waits until the catalogue has loaded; false on failure.
    bool start(const DemoProvider &demo, const QString &windowSize = QStringLiteral("1280x720"));

    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] velmora::PlayerScreenState *state() const;
    [[nodiscard]] QObject *named(const QString &name) const;
    // Saves a PNG of the window under /work/screens.
    bool screenshot(const QString &name) const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
