import QtQuick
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

    StopPlayerButton {
        objectName: "closePlayerButton"
        screenState: box.screenState
    }
}
