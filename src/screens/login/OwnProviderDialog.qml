import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmora

// "Adicionar provedor": an in-window modal popup (keyboard focus stays in the one window) over the
// form of a provider of one's own. Tab, Shift+Tab and the up and down arrows walk the controls;
// Enter, Return and Space press them; Escape closes it without keeping anything.
Popup {
    id: dialog
    objectName: "ownProviderDialog"

    signal providerAdded(var provider)

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    width: Math.min(560, parent.width - 32)
    height: Math.min(parent.height - 32, 720)
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2

    background: Rectangle {
        color: "#212121"
        radius: 8
    }

    Overlay.modal: Rectangle {
        color: "#99000000"
    }

    OwnProviderForm {
        id: form
        objectName: "ownProviderForm"
        onAdded: provider => {
            dialog.close()
            dialog.providerAdded(provider)
        }
    }

    onAboutToShow: form.reset()
    onOpened: xtreamChoice.forceActiveFocus()

    // The desktop's file dialog; without a desktop platform dialog Qt shows its own, in the window.
    FileDialog {
        id: fileDialog
        objectName: "playlistFileDialog"
        title: "Escolher playlist M3U"
        fileMode: FileDialog.OpenFile
        currentFolder: form.startFolder
        nameFilters: ["Playlists M3U (*.m3u *.m3u8)", "Todos os arquivos (*)"]
        onAccepted: form.chooseFile(selectedFile)
    }

    function stepFocus(forward) {
        const current = dialog.contentItem.Window.activeFocusItem
        const next = current ? current.nextItemInFocusChain(forward) : null
        if (next)
            next.forceActiveFocus()
    }

    component KindChoice: Button {
        id: choice
        required property int kind
        property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1  // the three share the row alike
        highlighted: form.kind === kind
        activeFocusOnTab: true
        Material.background: highlighted ? "#2196F3" : "#424242"
        Material.foreground: "white"
        onClicked: form.kind = kind
        contentItem: Label {
            text: choice.label
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Keys.onReturnPressed: event => { event.accepted = true; clicked() }
        Keys.onEnterPressed: event => { event.accepted = true; clicked() }

        Rectangle {
            anchors.fill: choice.background
            visible: choice.activeFocus
            color: "transparent"
            radius: 4
            border.width: 3
            border.color: "white"
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Keys.onUpPressed: dialog.stepFocus(false)
        Keys.onDownPressed: dialog.stepFocus(true)

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            color: "#2196F3"
            radius: 8

            Label {
                anchors.centerIn: parent
                text: "ADICIONAR PROVEDOR"
                color: "white"
                font.bold: true
                font.pixelSize: 18
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: fields.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            function holds(item) {
                for (let inner = item; inner; inner = inner.parent) {
                    if (inner === fields)
                        return true
                }
                return false
            }
            // Keeps the focused control in view as the keys walk the form.
            function reveal(item) {
                const top = item.mapToItem(fields, 0, 0).y
                if (top < contentY)
                    contentY = Math.max(0, top - 16)
                else if (top + item.height > contentY + height)
                    contentY = Math.min(contentHeight - height, top + item.height - height + 16)
            }
            Connections {
                target: scroller.Window.window
                function onActiveFocusItemChanged() {
                    const item = scroller.Window.activeFocusItem
                    if (dialog.opened && scroller.holds(item))
                        scroller.reveal(item)
                }
            }

            ColumnLayout {
                id: fields
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    KindChoice {
                        id: xtreamChoice
                        objectName: "xtreamKind"
                        kind: OwnProviderForm.Xtream
                        label: "XTREAM"
                    }
                    KindChoice {
                        objectName: "m3uAddressKind"
                        kind: OwnProviderForm.M3UAddress
                        label: "M3U (ENDEREÇO)"
                    }
                    KindChoice {
                        objectName: "m3uFileKind"
                        kind: OwnProviderForm.M3UFile
                        label: "ARQUIVO M3U"
                    }
                }

                LoginTextField {
                    id: addressField
                    objectName: "ownAddressField"
                    Layout.fillWidth: true
                    visible: form.kind !== OwnProviderForm.M3UFile
                    label: form.kind === OwnProviderForm.Xtream ? "Endereço do servidor" : "Endereço da playlist"
                    placeholderText: form.kind === OwnProviderForm.Xtream ? "http://servidor:8080" : "http://servidor/lista.m3u"
                    iconCode: "\ue894"  // language
                    text: form.address
                    onTextEdited: form.address = text
                    onSubmitted: dialog.stepFocus(true)
                }

                LoginTextField {
                    objectName: "ownUsernameField"
                    Layout.fillWidth: true
                    visible: form.kind === OwnProviderForm.Xtream
                    label: "Usuário"
                    iconCode: "\ue7fd"
                    text: form.username
                    onTextEdited: form.username = text
                    onSubmitted: dialog.stepFocus(true)
                }

                LoginTextField {
                    objectName: "ownPasswordField"
                    Layout.fillWidth: true
                    visible: form.kind === OwnProviderForm.Xtream
                    label: "Senha"
                    iconCode: "\ue897"
                    echoMode: TextInput.Password
                    text: form.password
                    onTextEdited: form.password = text
                    onSubmitted: dialog.stepFocus(true)
                }

                FocusButton {
                    objectName: "chooseFileButton"
                    Layout.fillWidth: true
                    visible: form.kind === OwnProviderForm.M3UFile
                    buttonColor: "#424242"
                    label: "ESCOLHER ARQUIVO"
                    iconCode: "\ue2c7"  // folder_open
                    onClicked: fileDialog.open()
                }

                Label {
                    objectName: "chosenFileLabel"
                    Layout.fillWidth: true
                    visible: form.kind === OwnProviderForm.M3UFile
                    text: form.filePath !== "" ? form.filePath : "Nenhum arquivo escolhido"
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    color: "#BDBDBD"
                }

                Label {
                    Layout.topMargin: 8
                    text: "Opcional"
                    color: "#9E9E9E"
                    font.pixelSize: 13
                    font.bold: true
                }

                LoginTextField {
                    objectName: "ownNameField"
                    Layout.fillWidth: true
                    label: "Nome"
                    iconCode: "\ue3c9"  // edit
                    text: form.name
                    onTextEdited: form.name = text
                    onSubmitted: dialog.stepFocus(true)
                }

                ColorChoice {
                    Layout.fillWidth: true
                    palette: form.palette
                    chosen: form.color
                    onPicked: color => form.color = color
                }

                LoginTextField {
                    objectName: "ownGuidesField"
                    Layout.fillWidth: true
                    label: "Guias XMLTV extras (separados por espaço)"
                    iconCode: "\ue3ec"  // grid_on
                    text: form.guideAddresses
                    onTextEdited: form.guideAddresses = text
                    onSubmitted: dialog.stepFocus(true)
                }

                LoginTextField {
                    objectName: "ownUserAgentField"
                    Layout.fillWidth: true
                    label: "User-Agent das requisições"
                    iconCode: "\ue30a"  // computer
                    text: form.userAgent
                    onTextEdited: form.userAgent = text
                    onSubmitted: dialog.stepFocus(true)
                }

                Rectangle {
                    objectName: "ownErrorBox"
                    Layout.fillWidth: true
                    visible: form.error !== ""
                    implicitHeight: errorRow.implicitHeight + 24
                    radius: 8
                    color: "#33F44336"
                    border.color: "#F44336"

                    RowLayout {
                        id: errorRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12

                        MaterialIcon {
                            icon: "\ue000"
                            color: "#F44336"
                        }
                        Label {
                            objectName: "ownErrorText"
                            Layout.fillWidth: true
                            text: form.error
                            textFormat: Text.PlainText
                            color: "#F44336"
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12

            Item { Layout.fillWidth: true }
            Button {
                objectName: "ownCancelButton"
                text: "CANCELAR"
                flat: true
                activeFocusOnTab: true
                Material.foreground: "#BDBDBD"
                Keys.onReturnPressed: event => { event.accepted = true; dialog.close() }
                Keys.onEnterPressed: event => { event.accepted = true; dialog.close() }
                onClicked: dialog.close()
            }
            FocusButton {
                objectName: "ownAddButton"
                Layout.preferredWidth: 200
                buttonColor: form.color
                label: "ADICIONAR"
                iconCode: "\ue145"  // add
                isLoading: form.isChecking
                onClicked: form.submit()
            }
        }
    }
}
