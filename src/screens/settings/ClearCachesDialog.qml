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
    title: "Limpar caches?"
    onOpened: cancelButton.forceActiveFocus()

    Label {
        width: dialog.availableWidth
        text: "As imagens e os guias guardados serão apagados e baixados de novo quando forem usados."
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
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
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            label: "LIMPAR"
            buttonColor: "#C62828"
            KeyNavigation.left: cancelButton
            onClicked: dialog.accept()
        }
    }
}
