import QtQuick
import QtQuick.Controls
import Velmora

// The player of the portrait layout while something plays: a black box with the close button
// "Fechar Player" at its top left.
Rectangle {
    id: box
    required property PlayerScreenState screenState
    readonly property Item playerSlot: slot
    color: "black"

    // The screen puts its one player area here, below the close button.
    Item {
        id: slot
        objectName: "portraitPlayerSlot"
        anchors.fill: parent
    }

    RoundButton {
        objectName: "closePlayerButton"
        anchors { left: parent.left; top: parent.top; margins: 6 }
        width: 40
        height: 40
        flat: true
        ToolTip.visible: hovered
        ToolTip.text: "Fechar Player"
        background: Rectangle { radius: 20; color: "#99000000" }
        contentItem: MaterialIcon { icon: "\ue5cd"; size: 22; color: "white" }
        onClicked: box.screenState.stopPlayer()
    }
}
