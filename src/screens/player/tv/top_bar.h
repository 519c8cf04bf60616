#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The entries of the main screen's top bar, in the order TV navigation walks them (the top bar focus area).
// The navigation and both layouts' bars name them from here.
namespace TopBar {
Q_NAMESPACE
QML_ELEMENT

enum Entry { LiveTab, MoviesTab, SeriesTab, Search, Sort, Refresh, Logout };
Q_ENUM_NS(Entry)

inline constexpr int tabCount = SeriesTab + 1;
inline constexpr int lastEntry = Logout;

} // namespace TopBar

} // namespace velmora
