import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The settings page ("Configurações"): a popup inside the window, one section per concern in a
// column. Tab and the arrows walk its controls, Enter, Return and Space press them, Escape closes.
Popup {
    id: page
    objectName: "settingsPage"

    signal directoryApplied()
    signal tvModeChanged()
    // Lists or settings came from a backup: a main screen open under the page is out of date.
    signal backupImported()
    // The main screen the page was opened over; none over the login screen.
    property var providerScreen: null
    signal providerSaved(var provider)
    signal providerRemoved(string key)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(640, parent ? parent.width - 32 : 640)
    height: parent ? parent.height - 32 : 600
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Material.theme: Material.Dark
    Material.background: "#2A2A2A"
    Overlay.modal: Rectangle { color: "#B3000000" }

    onAboutToShow: {
        pageState.refresh()
        addressField.text = pageState.directoryUrl
        providerSettings.load()
    }
    onOpened: closeButton.forceActiveFocus()

    SettingsPageState {
        id: pageState
        objectName: "settingsPageState"
        onDirectoryApplied: page.directoryApplied()
        onTvModeChanged: page.tvModeChanged()
    }

    // The control that takes the focus scrolls into view, for keyboard and remote users.
    Connections {
        target: page.contentItem.Window.window
        enabled: page.visible
        function onActiveFocusItemChanged() {
            const item = page.contentItem.Window.activeFocusItem
            if (item && page.contains(item))
                page.showInView(item)
        }
    }
    function contains(item) {
        for (let inner = item; inner; inner = inner.parent) {
            if (inner === sections)
                return true
        }
        return false
    }
    function showInView(item) {
        const top = item.mapToItem(sections, 0, 0).y + sections.y
        const bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 16)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height + 16)
    }

    function stepFocus(forward) {
        const current = page.contentItem.Window.activeFocusItem
        const next = current ? current.nextItemInFocusChain(forward) : null
        if (next)
            next.forceActiveFocus()
    }

    contentItem: FocusScope {
        focus: true
        // What a control does not use itself moves the focus, like Tab and Shift+Tab.
        Keys.onUpPressed: page.stepFocus(false)
        Keys.onLeftPressed: page.stepFocus(false)
        Keys.onDownPressed: page.stepFocus(true)
        Keys.onRightPressed: page.stepFocus(true)

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                Label {
                    Layout.fillWidth: true
                    text: "Configurações"
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 22
                }
                HeaderAction {
                    id: closeButton
                    objectName: "settingsCloseButton"
                    tip: "Fechar"
                    iconCode: "\ue5cd"  // close
                    iconColor: activeFocus ? "white" : "#9E9E9E"
                    framed: activeFocus
                    activeFocusOnTab: true
                    onClicked: page.close()
                }
            }

            Flickable {
                id: scroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: sections.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: sections
                    x: 16
                    y: 8
                    width: scroller.width - 32
                    spacing: 24

                    SettingsSection {
                        title: "Diretório de provedores"
                        RowLayout {
                            Layout.fillWidth: true
                            TextField {
                                id: addressField
                                objectName: "directoryField"
                                Layout.fillWidth: true
                                placeholderText: "http://servidor:porta"
                                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                                activeFocusOnTab: true
                                Keys.onReturnPressed: event => page.applyAddress(event)
                                Keys.onEnterPressed: event => page.applyAddress(event)
                            }
                            FocusButton {
                                objectName: "directorySaveButton"
                                label: "SALVAR"
                                implicitHeight: 44
                                onClicked: page.keepAddress()
                            }
                        }
                        Label {
                            objectName: "directoryMessage"
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: pageState.directoryMessage
                            textFormat: Text.PlainText
                            color: pageState.directoryRefused ? "#F44336" : "#81C784"
                            wrapMode: Text.Wrap
                        }
                        Label {
                            objectName: "directoryGivenNote"
                            visible: pageState.directoryUrlGiven
                            Layout.fillWidth: true
                            text: "Nesta execução vale " + pageState.runDirectoryUrl
                                  + ", dado por --directory-url ou VELMORA_DIRECTORY_URL."
                            textFormat: Text.PlainText
                            color: "#FFB74D"
                            wrapMode: Text.Wrap
                        }
                    }

                    SettingsSection {
                        title: "Exibição"
                        ChoiceRow {
                            objectName: "tvModeChoice"
                            label: "Modo TV"
                            note: "Automático: em janelas largas (a partir de 960 pixels, deitadas)."
                            options: ["Automático", "Sempre", "Nunca"]
                            current: pageState.tvMode
                            onChosen: index => pageState.tvMode = index
                        }
                        ChoiceRow {
                            objectName: "startChoice"
                            label: "Ao iniciar"
                            options: ["Tela inicial", "Último canal"]
                            current: pageState.startAction
                            onChosen: index => pageState.startAction = index
                        }
                    }

                    SettingsSection {
                        title: "Reprodução"
                        ChoiceRow {
                            objectName: "hardwareDecodingChoice"
                            label: "Decodificação por hardware"
                            note: "Vale a partir da próxima abertura da tela principal."
                            options: ["Automático", "Desligado"]
                            current: pageState.hardwareDecoding
                            onChosen: index => pageState.hardwareDecoding = index
                        }
                    }

                    SettingsSection {
                        title: "Guia e caches"
                        NumberRow {
                            objectName: "guideRefresh"
                            label: "Atualizar o guia completo a cada"
                            unit: "h"
                            from: 1
                            to: pageState.maxGuideRefreshHours
                            value: pageState.guideRefreshHours
                            onEdited: number => pageState.guideRefreshHours = number
                        }
                        NumberRow {
                            objectName: "guideCache"
                            label: "Espaço para guias guardados"
                            unit: "MB"
                            from: pageState.minCacheMegabytes
                            to: pageState.maxCacheMegabytes
                            stepSize: 64
                            value: pageState.guideCacheMegabytes
                            onEdited: number => pageState.guideCacheMegabytes = number
                        }
                        NumberRow {
                            objectName: "pictureCache"
                            label: "Espaço para imagens (vale no próximo início)"
                            unit: "MB"
                            from: pageState.minCacheMegabytes
                            to: pageState.maxCacheMegabytes
                            stepSize: 64
                            value: pageState.pictureCacheMegabytes
                            onEdited: number => pageState.pictureCacheMegabytes = number
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                objectName: "cacheUsage"
                                Layout.fillWidth: true
                                text: pageState.cacheUsage
                                textFormat: Text.PlainText
                                color: "#9E9E9E"
                            }
                            FocusButton {
                                id: clearButton
                                objectName: "clearCachesButton"
                                label: "LIMPAR CACHES"
                                iconCode: "\ue872"  // delete
                                implicitHeight: 44
                                buttonColor: "#616161"
                                onClicked: confirmation.open()
                            }
                        }
                        Label {
                            objectName: "cacheMessage"
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: pageState.cacheMessage
                            textFormat: Text.PlainText
                            color: "#81C784"
                        }
                    }

                    BackupSection {
                        onImported: {
                            pageState.reload()
                            addressField.text = pageState.directoryUrl
                            page.backupImported()
                        }
                        onShowRequested: item => page.showInView(item)
                    }

                    // The sections of the current provider go here, below the app-wide ones.
                    ColumnLayout {
                        id: providerColumn
                        objectName: "providerSections"
                        Layout.fillWidth: true
                        spacing: 24
                        ProviderSettings {
                            id: providerSettings
                            Layout.fillWidth: true
                            visible: screen !== null
                            screen: page.providerScreen
                            onSaved: provider => page.providerSaved(provider)
                            onRemoveConfirmed: key => { page.close(); page.providerRemoved(key) }
                        }
                    }
                }
            }
        }
    }

    // Consumed here, so the Return that keeps the address presses nothing else.
    function applyAddress(event) {
        event.accepted = true
        keepAddress()
    }
    // The field then shows the address as kept.
    function keepAddress() {
        if (pageState.applyDirectoryUrl(addressField.text))
            addressField.text = pageState.directoryUrl
        providerSettings.load()
    }

    ClearCachesDialog {
        id: confirmation
        onAccepted: pageState.clearCaches()
        onClosed: clearButton.forceActiveFocus()
    }
}
