import QtQuick
import QtQuick.Controls
import Velmora

// The round × over the top left of the player that stops what plays ("Fechar Player").
RoundButton {
    required property PlayerScreenState screenState

    anchors { left: parent.left; top: parent.top; margins: 6 }
    width: 40
    height: 40
    flat: true
    ToolTip.visible: hovered
    ToolTip.text: "Fechar Player"
    background: Rectangle { radius: 20; color: "#99000000" }
    contentItem: MaterialIcon { icon: "\ue5cd"; size: 22; color: "white" }
    onClicked: screenState.stopPlayer()
}
