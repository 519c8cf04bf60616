import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// "Continue where you left off?": shown while the screen state holds an open question. Either
// button answers it; Escape or a click outside closes it without an answer.
Popup {
    id: dialog
    objectName: "continueDialog"
    property PlayerScreenState screenState

    modal: true
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(480, (parent ? parent.width : 480) - 48)
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The state decides when the question shows; a close from here (Escape, click outside) only
    // tells the state, which then forgets the question without running an answer.
    readonly property bool asked: screenState.continueQuestionOpen
    onAskedChanged: asked ? open() : close()
    Component.onCompleted: if (asked) open()
    onClosed: screenState.dismissContinueQuestion()
    onOpened: continueButton.forceActiveFocus()

    background: Rectangle {
        color: "#1E1E1E"
        radius: 12
        border.color: "#333333"
    }

    contentItem: ColumnLayout {
        spacing: 16

        RowLayout {
            spacing: 10
            MaterialIcon {
                icon: "\ue037"  // play_arrow
                size: 28
                color: dialog.screenState.primaryColor
            }
            Label {
                text: "Continuar Assistindo?"
                color: "white"
                font.pixelSize: 20
                font.bold: true
            }
        }
        Label {
            objectName: "continueLabel"
            Layout.fillWidth: true
            text: dialog.screenState.continueQuestionLabel
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: positionRow.implicitHeight + 20
            radius: 8
            color: "#2A2A2A"
            RowLayout {
                id: positionRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                MaterialIcon {
                    icon: "\ue425"  // timer
                    size: 20
                    color: "#BDBDBD"
                }
                Label {
                    objectName: "continuePosition"
                    Layout.fillWidth: true
                    text: "Parou em: " + dialog.screenState.continueQuestionPosition
                    textFormat: Text.PlainText
                    color: "#E0E0E0"
                    font.pixelSize: 15
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Deseja continuar de onde parou ou recomeçar do início?"
            color: "#BDBDBD"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            Button {
                id: restartButton
                objectName: "restartButton"
                text: "Recomeçar"
                font.capitalization: Font.MixedCase
                flat: true
                Material.foreground: "white"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                KeyNavigation.right: continueButton
                onClicked: dialog.screenState.answerContinueQuestion(false)
                Rectangle {
                    anchors.fill: parent
                    visible: parent.activeFocus
                    color: "transparent"
                    radius: 4
                    border.width: 2
                    border.color: "white"
                }
            }
            FocusButton {
                id: continueButton
                objectName: "continueButton"
                label: "Continuar"
                implicitHeight: 44
                buttonColor: dialog.screenState.primaryColor
                KeyNavigation.left: restartButton
                onClicked: dialog.screenState.answerContinueQuestion(true)
            }
        }
    }
}
