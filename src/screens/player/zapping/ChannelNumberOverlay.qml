import QtQuick
import Velmora

// The channel number being typed, or a short notice such as "Canal 99 não existe", at the top
// right of the player as a television shows it.
Rectangle {
    id: overlay

    required property ChannelNumberEntry entry

    readonly property real unit: Math.max(0.7, Math.min(1.6, parent ? parent.width / 900 : 1))

    objectName: "channelNumberOverlay"
    visible: entry.text !== ""
    anchors { top: parent.top; right: parent.right; margins: 14 * unit }
    width: label.implicitWidth + 28 * unit
    height: label.implicitHeight + 14 * unit
    radius: 6 * unit
    color: "#D9101010"

    Text {
        id: label
        objectName: "channelNumberText"
        anchors.centerIn: parent
        text: overlay.entry.text
        textFormat: Text.PlainText
        color: overlay.entry.isTyping ? "white" : "#EF9A9A"
        font.pixelSize: (overlay.entry.isTyping ? 40 : 18) * overlay.unit
        font.bold: true
    }
}
