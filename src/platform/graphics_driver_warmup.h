#pragma once

namespace velmora {

// Starts loading the OpenGL driver on a worker thread, once per process. The first window
// otherwise loads it on the UI thread (Qt's check of the driver makes a context of its own), which
// with a software renderer blocks for about 45 ms. Meant to run while the window's QML compiles.
void warmUpGraphicsDriver();

} // namespace velmora
