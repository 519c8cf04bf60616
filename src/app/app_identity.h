#pragma once

namespace velmora {

// Names the process as the desktop and other tools know it: organisation and application name
// (they also place the settings file and the caches), the version that --version prints, and the
// desktop file name, which Wayland shells match the window against. The version and the
// application id come from the build (top-level CMakeLists.txt), which names the installed desktop
// entry, icon and metainfo after the same id. Static settings: call before the application object,
// so that --help and --version can be answered without one.
void applyAppIdentity();

} // namespace velmora
