import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Asks before the caches go; "CANCELAR" holds the focus first, so a stray Enter keeps them.
Dialog {
    id: dialog
    objectName: "clearCachesDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    onOpened: cancelButton.forceActiveFocus()

    // The style's title would be read as markup, and its wrapping loops on the dialog's height.
    header: Label {
        padding: 24
        bottomPadding: 0
        text: "Limpar caches?"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 18
    }

    Label {
        width: dialog.availableWidth
        text: "As imagens e os guias guardados serão apagados e baixados de novo quando forem usados."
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
                objectName: "clearCachesCancel"
                label: "CANCELAR"
                buttonColor: "#616161"
                KeyNavigation.right: confirmButton
                onClicked: dialog.reject()
            }
            FocusButton {
                id: confirmButton
                objectName: "clearCachesConfirm"
                label: "LIMPAR"
                buttonColor: "#C62828"
                KeyNavigation.left: cancelButton
                onClicked: dialog.accept()
            }
        }
    }
}
