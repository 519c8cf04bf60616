import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The error view that replaces the screen body while an error message is set. In TV mode the view is
// framed in the provider's colour and its two buttons carry their focus frames by focus index.
Item {
    id: view
    required property PlayerScreenState screenState
    signal retry()
    signal back()

    readonly property bool tv: screenState.tvFocus.isTvMode

    Rectangle {
        objectName: "errorViewFrame"
        anchors.fill: parent
        anchors.margins: 4
        visible: view.tv
        color: "transparent"
        radius: 8
        border.width: 2
        border.color: view.screenState.primaryColor
    }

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
            text: view.screenState.errorMessage
            textFormat: Text.PlainText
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
                buttonColor: view.screenState.primaryColor
                onClicked: view.retry()
                FocusFrame {
                    anchors.margins: -4
                    frameColor: view.screenState.primaryColor
                    focused: view.tv && view.screenState.tvFocus.index === 0
                }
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
                FocusFrame {
                    anchors.margins: -4
                    frameColor: "white"
                    focused: view.tv && view.screenState.tvFocus.index === 1
                }
            }
        }
    }
}
