#pragma once

class QQmlEngine;

namespace velmora {

// Makes the module's QML files reachable through "import Velmora" from any folder: the module's
// qmldir sits at qrc:/Velmora, which Qt 6.4 does not search by default. Every engine that loads
// Main.qml (the program and the UI tests) calls this first. It also installs the picture cache and,
// for an application engine, keeps the window's placement across runs.
void prepareEngine(QQmlEngine &engine);

} // namespace velmora
