import QtQuick
import QtQuick.Controls
import Velmora

// An icon button of the header with its tooltip; Enter and Return press it like Space.
ToolButton {
    id: control
    property string tip
    property string iconCode
    property color iconColor: "#9E9E9E"

    implicitWidth: 40
    ToolTip.visible: hovered
    ToolTip.text: tip
    Keys.onReturnPressed: event => { event.accepted = true; control.clicked() }
    Keys.onEnterPressed: event => { event.accepted = true; control.clicked() }

    contentItem: MaterialIcon {
        icon: control.iconCode
        color: control.activeFocus ? "white" : control.iconColor
        size: 22
    }
}
