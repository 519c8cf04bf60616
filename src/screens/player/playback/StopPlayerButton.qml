import QtQuick
import QtQuick.Controls
import Velmora

// The round × over the top left of the player that stops what plays ("Fechar Player").
RoundButton {
    required property PlayerScreenState screenState
    // A tip stays up once its button hides under the pointer, and the next click then only closes
    // it: a button that hides as it is clicked goes without one.
    property bool showsTip: true

    anchors { left: parent.left; top: parent.top; margins: 6 }
    width: 40
    height: 40
    flat: true
    ToolTip.visible: showsTip && hovered
    ToolTip.text: "Fechar Player"
    background: Rectangle { radius: 20; color: "#99000000" }
    contentItem: MaterialIcon { icon: "\ue5cd"; size: 22; color: "white" }
    onClicked: screenState.stopPlayer()
}
