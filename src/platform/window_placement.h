#pragma once

class QQuickWindow;

namespace velmora {

// Gives the window the size, position and maximised state it had when the last run ended, unless
// the command line set a size, and keeps them for the next run ("window/..." in the settings file).
void keepWindowPlacement(QQuickWindow &window, bool sizeGiven);

} // namespace velmora
