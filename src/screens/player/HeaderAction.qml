import QtQuick
import QtQuick.Controls
import Velmora

// An icon button of the top bar with its tooltip; Enter and Return press it like Space. The blue
// frame shows while it holds the TV focus position.
ToolButton {
    id: control
    property string tip
    property string iconCode
    property color iconColor: "#9E9E9E"
    property bool framed: false

    implicitWidth: 44
    implicitHeight: 40
    ToolTip.visible: hovered
    ToolTip.text: tip
    Keys.onReturnPressed: event => { event.accepted = true; control.clicked() }
    Keys.onEnterPressed: event => { event.accepted = true; control.clicked() }

    contentItem: MaterialIcon {
        icon: control.iconCode
        color: control.iconColor
        size: 24
    }

    FocusFrame {
        focused: control.framed
    }
}
