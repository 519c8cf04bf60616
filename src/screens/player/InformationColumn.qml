import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The information column: the slot of the player area above the title and description of the
// content in the player.
Rectangle {
    id: column
    property PlayerScreenState screenState
    property var provider
    readonly property Item playerSlot: slot
    color: "#101010"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        // The screen puts its one player area here, so the video survives layout changes.
        Item {
            id: slot
            objectName: "landscapePlayerSlot"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Label {
            Layout.fillWidth: true
            text: column.screenState.currentTitle
            color: "white"
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: column.screenState.currentDescription
            color: "#9E9E9E"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
