#pragma once

#include <QUrl>

class QQmlApplicationEngine;
class QQmlEngine;

namespace velmora {

// Makes the module's QML files reachable through "import Velmora" from any folder: the module's
// qmldir sits at qrc:/Velmora, which Qt 6.4 does not search by default. Every engine that loads
// Main.qml (the program and the UI tests) calls this first. It also closes the engine's own network,
// installs the picture cache and, for an application engine, keeps the window's placement across runs.
void prepareEngine(QQmlEngine &engine);

// Loads the program's window (Main.qml unless told otherwise) without blocking the UI thread on
// it: its QML compiles on the engine's loading thread while the OpenGL driver loads on another,
// and the window is made once the QML has compiled. Returns at once; the engine's objectCreated
// (or objectCreationFailed) tells when the window is there.
void loadMainWindow(QQmlApplicationEngine &engine,
                    const QUrl &main = QUrl(QStringLiteral("qrc:/Velmora/Main.qml")));

} // namespace velmora
