import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A small spinner in the provider's colour beside a short text: the portrait layout's rows for
// content and video that are being prepared.
Rectangle {
    property alias text: label.text
    property color accent

    implicitHeight: 40
    color: "transparent"

    Row {
        anchors.centerIn: parent
        spacing: 10
        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            padding: 0
            running: parent.visible
            Material.accent: accent
        }
        Label {
            id: label
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 13
        }
    }
}
