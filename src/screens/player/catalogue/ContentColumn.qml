import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The list column of the landscape layout: connection state, item counter and a spinner while
// content loads, above the content list.
Rectangle {
    id: column
    property PlayerScreenState screenState
    color: "#161616"

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: "#202020"

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            spacing: 8
            MaterialIcon {
                objectName: "connectionIcon"
                icon: column.screenState.isConnected ? "\ue2bf" : "\ue2c1"
                color: column.screenState.isConnected ? "#66BB6A" : "#FFA726"
                size: 20
                HoverHandler { id: connectionHover }
                ToolTip.visible: connectionHover.hovered
                ToolTip.text: column.screenState.isConnected ? "Conectado ao servidor" : "Servidor inacessível"
            }
            Label {
                objectName: "itemCounter"
                anchors.verticalCenter: parent.verticalCenter
                text: column.screenState.catalogue.contentCount + " itens"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                font.bold: true
            }
        }
        BusyIndicator {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: column.screenState.catalogue.isLoadingContent
            running: visible
            width: 24
            height: 24
            Material.accent: "white"
        }
    }

    ContentList {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        screenState: column.screenState
        storageKey: column.screenState.catalogue.contentListKey
    }
}
