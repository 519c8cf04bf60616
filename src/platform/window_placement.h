#pragma once

#include <QSize>

class QQuickWindow;
class QWindow;

namespace velmora {

// Gives the window the size, position and maximised state it had when the last run ended, unless
// the command line set a size, and keeps them for the next run ("window/..." in the settings file).
void keepWindowPlacement(QQuickWindow &window, bool sizeGiven);

// The size the window has when it is neither maximised nor full screen: while it is maximised,
// the plain size it had (or came back with) before; otherwise its size now.
[[nodiscard]] QSize normalWindowSize(const QWindow &window);

} // namespace velmora
