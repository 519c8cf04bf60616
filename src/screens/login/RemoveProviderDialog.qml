import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The confirmation before a saved provider is removed, saying what goes with it. In-window, so the
// keyboard focus stays in the one window; "CANCELAR" has the focus when it opens.
Popup {
    id: dialog
    objectName: "removeProviderDialog"
    property string key
    property string name
    signal confirmed(string key)

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(460, parent.width - 48)
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    closePolicy: Popup.CloseOnEscape
    onOpened: cancelButton.forceActiveFocus()

    background: Rectangle {
        color: "#303030"
        radius: 8
    }

    Overlay.modal: Rectangle {
        color: "#99000000"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: "Remover provedor?"
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: 20
        }
        Label {
            objectName: "removeProviderText"
            Layout.fillWidth: true
            text: dialog.name + ": a senha salva, os favoritos, o \"Continuar assistindo\", os episódios vistos, "
                  + "as posições salvas e o guia guardado deste provedor serão apagados."
            textFormat: Text.PlainText
            color: "#E0E0E0"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            FocusButton {
                id: cancelButton
                objectName: "cancelRemoveButton"
                Layout.fillWidth: true
                buttonColor: "#616161"
                label: "CANCELAR"
                onClicked: dialog.close()
            }
            FocusButton {
                objectName: "confirmRemoveButton"
                Layout.fillWidth: true
                buttonColor: "#C62828"
                label: "REMOVER"
                onClicked: {
                    dialog.close()
                    dialog.confirmed(dialog.key)
                }
            }
        }
    }
}
