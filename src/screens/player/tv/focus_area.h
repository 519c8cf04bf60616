#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The four areas of the main screen the TV focus moves between, top to bottom and left to right.
// Each remembers its own index; the views mark the area that holds the focus.
namespace FocusArea {
Q_NAMESPACE
QML_ELEMENT

enum Area { TopBar, Categories, Content, Player };
Q_ENUM_NS(Area)

inline constexpr int count = Player + 1;

} // namespace FocusArea

} // namespace velmora
