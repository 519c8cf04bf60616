import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Asks before an import writes over what is kept: "SUBSTITUIR", "MANTER OS ATUAIS" (only what is
// new) or "CANCELAR", which holds the focus first, so a stray Enter changes nothing. Escape cancels.
Dialog {
    id: dialog
    objectName: "backupQuestionDialog"

    property string text
    signal replaceChosen()
    signal keepChosen()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 32 : 560)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    onOpened: cancelButton.forceActiveFocus()

    // The style's title would be read as markup, and its wrapping loops on the dialog's height.
    header: Label {
        padding: 24
        bottomPadding: 0
        text: "Substituir os dados atuais?"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 18
    }

    Label {
        objectName: "backupQuestionText"
        width: dialog.availableWidth
        text: dialog.text
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8
            FocusButton {
                id: cancelButton
                objectName: "backupCancelButton"
                label: "CANCELAR"
                buttonColor: "#616161"
                implicitHeight: 44
                KeyNavigation.right: keepButton
                onClicked: dialog.reject()
            }
            FocusButton {
                id: keepButton
                objectName: "backupKeepButton"
                label: "MANTER OS ATUAIS"
                implicitHeight: 44
                KeyNavigation.left: cancelButton
                KeyNavigation.right: replaceButton
                onClicked: dialog.answer(dialog.keepChosen)
            }
            FocusButton {
                id: replaceButton
                objectName: "backupReplaceButton"
                label: "SUBSTITUIR"
                buttonColor: "#C62828"
                implicitHeight: 44
                KeyNavigation.left: keepButton
                onClicked: dialog.answer(dialog.replaceChosen)
            }
        }
    }

    function answer(chosen) {
        close()
        chosen()
    }
}
