import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The chosen provider on the login screen. A click clears the choice and opens the selector;
// keys only move the focus to and from it.
FocusScope {
    id: card

    property var provider
    signal clicked()

    implicitHeight: 80
    activeFocusOnTab: true

    // Soft blue glow while focused.
    Rectangle {
        anchors.fill: frame
        anchors.margins: -6
        radius: frame.radius + 6
        visible: card.activeFocus
        color: "transparent"
        border.width: 6
        border.color: "#402196F3"
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: "#303030"
        border.width: card.activeFocus ? 2 : 1
        border.color: card.activeFocus ? "white" : "#424242"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 16

            Item {
                visible: card.provider && card.provider.logo !== ""
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56

                CachedPicture {
                    id: logo
                    anchors.fill: parent
                    url: parent.visible ? card.provider.logo : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status !== Image.Error
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    visible: logo.status === Image.Error
                    icon: "\ue333"
                    size: 40
                    color: "white"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "providerCardName"
                    Layout.fillWidth: true
                    text: card.provider ? card.provider.name : ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 18
                    elide: Text.ElideRight
                }
                Label {
                    text: "Clique para alterar"
                    color: "#BDBDBD"
                    font.pixelSize: 12
                }
            }

            MaterialIcon {
                icon: "\ue3c9"
                color: card.activeFocus ? "white" : "#2196F3"
            }
        }
    }

    TapHandler {
        onTapped: card.clicked()
    }
}
