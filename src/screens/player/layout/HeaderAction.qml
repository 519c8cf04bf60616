import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// An icon button of the top bar or an action bar, with its tooltip; Enter and Return press it
// like Space. The frame (blue unless named) shows while it holds the TV focus position.
ToolButton {
    id: control
    property string tip
    property string iconCode
    property color iconColor: "#9E9E9E"
    property int iconSize: 24
    property bool framed: false
    property color frameColor: "#2196F3"

    implicitWidth: 44
    implicitHeight: 40
    Keys.onReturnPressed: event => { event.accepted = true; control.clicked() }
    Keys.onEnterPressed: event => { event.accepted = true; control.clicked() }

    contentItem: MaterialIcon {
        icon: control.iconCode
        color: control.iconColor
        size: control.iconSize
    }

    // Not the style's shared tool tip: its text would be read as markup.
    ToolTip {
        id: tipBox
        visible: control.hovered && control.tip !== ""
        text: control.tip
        contentItem: Text {
            text: tipBox.text
            textFormat: Text.PlainText
            font: tipBox.font
            wrapMode: Text.Wrap
            color: tipBox.Material.foreground
        }
    }

    FocusFrame {
        focused: control.framed
        frameColor: control.frameColor
    }
}
