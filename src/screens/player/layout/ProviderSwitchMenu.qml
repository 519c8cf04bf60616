import QtQuick
import QtQuick.Controls

// The saved providers, the current one checked, "Adicionar provedor" (by hand), "Provedores do
// diretório" (the login screen, the current provider staying logged in) and "Sair". Picking another logged-in provider
// opens the main screen for it; a provider that was left with "Sair" is chosen on the login screen.
Menu {
    id: menu
    objectName: "providerSwitchMenu"
    // Wide enough for the fixed entries; long provider names are cut.
    width: 280
    required property var savedProviders
    signal providerChosen(string key)
    signal logoutChosen()
    signal addChosen()
    signal directoryChosen()

    // Up and Down start from the provider in use.
    onOpened: {
        for (let index = 0; index < count; ++index) {
            const entry = itemAt(index)
            if (entry && entry.checked) {
                currentIndex = index
                return
            }
        }
    }

    Instantiator {
        model: menu.savedProviders
        delegate: MenuItem {
            required property string key
            required property string name
            required property bool loggedIn
            required property bool current
            objectName: "switchTo_" + key
            text: name
            checkable: true
            checked: current
            enabled: loggedIn
            // The style's own label would read markup.
            contentItem: Text {
                leftPadding: parent.indicator ? parent.indicator.width + 8 : 0
                text: parent.text
                textFormat: Text.PlainText
                color: parent.enabled ? "white" : "#9E9E9E"
                font: parent.font
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            onTriggered: {
                if (!current)
                    menu.providerChosen(key)
            }
            Keys.onReturnPressed: triggered()
            Keys.onEnterPressed: triggered()
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
    MenuSeparator {}
    MenuItem {
        objectName: "switchMenuAdd"
        text: "Adicionar provedor"
        onTriggered: menu.addChosen()
        Keys.onReturnPressed: triggered()
        Keys.onEnterPressed: triggered()
    }
    MenuItem {
        objectName: "switchMenuDirectory"
        text: "Provedores do diretório"
        onTriggered: menu.directoryChosen()
        Keys.onReturnPressed: triggered()
        Keys.onEnterPressed: triggered()
    }
    MenuItem {
        objectName: "switchMenuLogout"
        text: "Sair"
        onTriggered: menu.logoutChosen()
        Keys.onReturnPressed: triggered()
        Keys.onEnterPressed: triggered()
    }
}
