import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The settings page's sections of the current provider: its tile, the options of its requests,
// its playlist file, its account and its removal. Saving opens the provider again, so what changed
// applies at once.
ColumnLayout {
    id: settings
    objectName: "providerSettings"

    // The main screen of the provider (its provider and account); none over the login screen.
    property var screen: null
    signal saved(var provider)
    signal removeConfirmed(string key)

    spacing: 24

    function load() {
        keysBack = null
        section.load()
    }

    // Saving builds the main screen anew, and the new screen takes the keys: while the page shows,
    // they come back to the button that was pressed.
    property Item keysBack: null
    function takeKeysBack() {
        if (keysBack && keysBack.visible)
            keysBack.forceActiveFocus()
    }
    onVisibleChanged: takeKeysBack()
    Connections {
        target: settings.Window.window
        enabled: settings.keysBack !== null && settings.keysBack.visible
        function onActiveFocusItemChanged() {
            for (let inner = settings.Window.activeFocusItem; inner; inner = inner.parent) {
                if (inner === settings.screen) {
                    Qt.callLater(settings.takeKeysBack)
                    return
                }
            }
        }
    }

    ProviderSection {
        id: section
        objectName: "providerSection"
        onSaved: provider => {
            settings.keysBack = settings.Window.activeFocusItem
            settings.saved(provider)
        }
    }

    Binding {
        target: section
        property: "provider"
        value: settings.screen ? settings.screen.provider : null
        when: settings.screen !== null
        // While the screen is rebuilt the provider stays, and the message with it.
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: accountSection
        property: "details"
        value: settings.screen ? settings.screen.account : null
        when: settings.screen !== null
        // While the screen is rebuilt the provider stays, and the message with it.
        restoreMode: Binding.RestoreNone
    }

    SettingsSection {
        title: "Provedor atual"
        LoginTextField {
            objectName: "providerNameField"
            Layout.fillWidth: true
            label: "Nome"
            iconCode: "\ue3c9"  // edit
            text: section.name
            onTextEdited: section.name = text
            onSubmitted: section.save()
        }
        ColorChoice {
            Layout.fillWidth: true
            swatchName: "providerColorSwatch"
            palette: section.palette
            chosen: section.color
            onPicked: color => section.color = color
        }
        LoginTextField {
            objectName: "providerGuidesField"
            Layout.fillWidth: true
            label: "Guias XMLTV extras (separados por espaço)"
            iconCode: "\ue3ec"  // grid_on
            text: section.guideAddresses
            onTextEdited: section.guideAddresses = text
            onSubmitted: section.save()
        }
        LoginTextField {
            objectName: "providerUserAgentField"
            Layout.fillWidth: true
            label: "User-Agent das requisições"
            iconCode: "\ue30a"  // computer
            text: section.userAgent
            onTextEdited: section.userAgent = text
            onSubmitted: section.save()
        }
        Label {
            Layout.fillWidth: true
            text: "Ao salvar, o provedor é aberto de novo: o User-Agent e os guias valem a partir daí."
            textFormat: Text.PlainText
            color: "#9E9E9E"
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            FocusButton {
                objectName: "providerSaveButton"
                label: "SALVAR"
                implicitHeight: 44
                isLoading: section.isBusy
                onClicked: section.save()
            }
            FocusButton {
                objectName: "providerRefreshButton"
                visible: section.hasPlaylistFile
                label: "ATUALIZAR LISTA"
                iconCode: "\ue5d5"  // refresh
                implicitHeight: 44
                buttonColor: "#616161"
                isLoading: section.isBusy
                onClicked: section.refreshPlaylist()
            }
        }
        Label {
            objectName: "providerMessage"
            visible: text !== ""
            Layout.fillWidth: true
            text: section.message
            textFormat: Text.PlainText
            color: section.refused ? "#F44336" : "#81C784"
            wrapMode: Text.Wrap
        }
    }

    AccountSection {
        id: accountSection
        objectName: "accountSection"
        Layout.fillWidth: true
    }

    FocusButton {
        id: removeButton
        objectName: "removeProviderButton"
        label: "REMOVER PROVEDOR"
        iconCode: "\ue872"  // delete
        implicitHeight: 44
        buttonColor: "#C62828"
        onClicked: confirmation.active = true
    }

    // Built only while it is wanted: the login screen holds a dialog of the same kind.
    Loader {
        id: confirmation
        active: false
        sourceComponent: RemoveProviderDialog {
            key: section.storageKey
            name: section.name
            Component.onCompleted: open()
            onConfirmed: key => settings.removeConfirmed(key)
            onClosed: {
                removeButton.forceActiveFocus()
                // Let go once the dialog is out of its own signal.
                Qt.callLater(() => confirmation.active = false)
            }
        }
    }
}
