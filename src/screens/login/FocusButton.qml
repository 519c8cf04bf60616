import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// A filled button that keyboard and remote users can see and press: white three-pixel frame and
// a higher shadow with the focus; Enter and Return press it like Space and a click do.
Button {
    id: control

    property color buttonColor: Material.color(Material.Blue)
    property string label
    property string iconCode
    property bool isLoading: false
    property bool autoFocus: false

    enabled: !isLoading
    implicitHeight: 56
    activeFocusOnTab: true
    Material.background: buttonColor
    Material.foreground: "white"
    Material.elevation: activeFocus ? 8 : 2

    Component.onCompleted: if (autoFocus) forceActiveFocus()
    Keys.onReturnPressed: event => press(event)
    Keys.onEnterPressed: event => press(event)

    function press(event) {
        event.accepted = true
        if (control.enabled)
            control.clicked()
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
        id: content
        spacing: 8
        anchors.centerIn: parent

        BusyIndicator {
            visible: control.isLoading
            running: control.isLoading
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            Material.accent: "white"
        }
        MaterialIcon {
            visible: control.iconCode !== ""
            icon: control.iconCode
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: control.label
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        }
    }

    Rectangle {
        anchors.fill: control.background
        visible: control.activeFocus
        color: "transparent"
        radius: 4
        border.width: 3
        border.color: "white"
    }
}
