import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The error view that replaces the screen body while an error message is set.
Item {
    id: view
    property color accent
    property string message
    signal retry()
    signal back()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 16

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            icon: "\ue000"
            size: 64
            color: "#EF5350"
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Erro ao Carregar"
            color: "white"
            font.pixelSize: 22
            font.bold: true
        }
        Label {
            objectName: "errorMessage"
            Layout.fillWidth: true
            text: view.message
            color: "#9E9E9E"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16

            FocusButton {
                objectName: "retryButton"
                label: "Tentar Novamente"
                iconCode: "\ue5d5"
                buttonColor: view.accent
                onClicked: view.retry()
            }
            FocusButton {
                objectName: "backButton"
                label: "Voltar"
                iconCode: "\ue5c4"
                flat: true
                buttonColor: "transparent"
                onClicked: view.back()
                Rectangle {
                    anchors.fill: parent.background
                    color: "transparent"
                    radius: 4
                    border.color: "white"
                    border.width: 1
                }
            }
        }
    }
}
