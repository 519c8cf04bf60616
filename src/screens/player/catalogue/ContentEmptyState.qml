import QtQuick
import QtQuick.Controls
import Velmora

// What an empty content list shows instead of cards.
Column {
    property alias text: message.text
    spacing: 12

    MaterialIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: "\uea76"
        size: 48
        color: "#757575"
    }
    Label {
        id: message
        objectName: "emptyStateText"
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        color: "#9E9E9E"
        font.pixelSize: 16
    }
}
