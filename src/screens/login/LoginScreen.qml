import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The login screen: provider choice, credentials and "ENTRAR". All data lives in LoginScreenState;
// this view only draws it and moves the keyboard focus.
FocusScope {
    id: screen
    objectName: "loginScreen"

    // The saved providers, listed above "ESCOLHER PROVEDOR" when there are any.
    property var savedProviders
    readonly property bool showsSavedProviders: savedProviders !== undefined && savedProviders !== null
                                                && savedProviders.count > 0
    signal loggedIn(var provider)

    function openSavedProvider(key) { state.openSavedProvider(key) }
    signal settingsRequested()
    // While the settings page covers the screen, nothing here takes the focus from it.
    property bool covered: false
    onCoveredChanged: if (!covered && state.isTvLayout) moveFocus(LoginScreenState.Provider)
    // A saved provider was removed: the list is read anew.
    signal savedListChanged()

    LoginScreenState {
        id: state
        objectName: "loginState"
        onLoggedIn: provider => screen.loggedIn(provider)
        onProviderSelectorRequested: openProviderSelector()
        onFocusRequested: target => screen.moveFocus(target)
        onSavedProvidersChanged: screen.savedListChanged()
    }

    Component.onCompleted: {
        state.start()
        afterNextFrame(decideLayout)
    }

    function decideLayout() {
        state.decideLayout(Qt.size(screen.Window.width, screen.Window.height))
    }

    function reloadDirectory() {
        state.reloadDirectory()
    }

    function afterNextFrame(action) {
        const window = screen.Window.window
        const once = () => {
            window.frameSwapped.disconnect(once)
            action()
        }
        window.frameSwapped.connect(once)
    }

    function moveFocus(target) {
        if (screen.covered)
            return
        switch (target) {
        case LoginScreenState.Provider:
            if (chooseButton.visible)
                chooseButton.forceActiveFocus()
            break
        case LoginScreenState.Username:
            afterNextFrame(() => usernameField.forceActiveFocus())
            break
        }
    }

    function openProviderSelector() {
        providerDialog.providers = state.providers
        providerDialog.hasSelection = state.hasSelectedProvider
        providerDialog.selectedId = state.selectedProvider.id
        providerDialog.isTvLayout = state.isTvLayout
        providerDialog.open()
    }

    // Arrow keys walk the controls in screen order, like Tab and Shift+Tab.
    Keys.onUpPressed: stepFocus(false)
    Keys.onLeftPressed: stepFocus(false)
    Keys.onDownPressed: stepFocus(true)
    Keys.onRightPressed: stepFocus(true)

    function stepFocus(forward) {
        const current = screen.Window.activeFocusItem
        const next = current ? current.nextItemInFocusChain(forward) : null
        if (next)
            next.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: "#212121"
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: state.isLoadingProviders
        running: visible
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: !state.isLoadingProviders
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: Math.min(500, scroller.width - 48)
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            spacing: 20

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                icon: "\ue639"
                size: 96
                color: "#2196F3"
            }

            Label {
                Layout.fillWidth: true
                text: "VELMORA PLAYER"
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.bold: true
                font.pixelSize: 32
            }

            ColumnLayout {
                objectName: "savedProviderList"
                Layout.fillWidth: true
                visible: screen.showsSavedProviders && !state.hasSelectedProvider
                spacing: 8

                Label {
                    text: "Provedores salvos"
                    textFormat: Text.PlainText
                    color: "#BDBDBD"
                    font.pixelSize: 14
                }
                Repeater {
                    model: screen.savedProviders
                    SavedProviderRow {
                        Layout.fillWidth: true
                        // Inside the row, "state" would name the row's own item state.
                        onOpened: screen.openSavedProvider(key)
                        onRemoveRequested: {
                            removeDialog.key = key
                            removeDialog.name = name
                            removeDialog.open()
                        }
                    }
                }
                Label {
                    objectName: "savedProviderError"
                    Layout.fillWidth: true
                    visible: state.loginError !== ""
                    text: state.loginError
                    textFormat: Text.PlainText
                    color: "#F44336"
                    wrapMode: Text.Wrap
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: !state.hasSelectedProvider
                spacing: 12

                FocusButton {
                    id: chooseButton
                    objectName: "chooseProviderButton"
                    Layout.fillWidth: true
                    visible: !state.hasSelectedProvider
                    label: "ESCOLHER PROVEDOR"
                    iconCode: "\ue896"
                    onClicked: screen.openProviderSelector()
                    // Takes the focus by itself in the TV layout whenever it appears.
                    onVisibleChanged: if (visible && state.isTvLayout && !screen.covered) forceActiveFocus()
                }

                FocusButton {
                    objectName: "addProviderButton"
                    leftPadding: 20
                    rightPadding: 20
                    buttonColor: "#424242"
                    label: "ADICIONAR"
                    iconCode: "\ue145"  // add
                    onClicked: ownProviderDialog.open()
                }
            }

            ProviderCard {
                objectName: "providerCard"
                Layout.fillWidth: true
                visible: state.hasSelectedProvider
                provider: state.selectedProvider
                onClicked: state.changeProvider()
            }

            LoginTextField {
                id: usernameField
                objectName: "usernameField"
                Layout.fillWidth: true
                visible: state.hasSelectedProvider
                label: "Usuário"
                iconCode: "\ue7fd"
                text: state.usernameController
                onTextEdited: state.usernameController = text
                onSubmitted: passwordField.forceActiveFocus()
            }

            LoginTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                visible: state.hasSelectedProvider
                label: "Senha"
                iconCode: "\ue897"
                echoMode: TextInput.Password
                text: state.passwordController
                onTextEdited: state.passwordController = text
                onSubmitted: loginButton.forceActiveFocus()
            }

            Rectangle {
                objectName: "errorBox"
                Layout.fillWidth: true
                visible: state.hasSelectedProvider && state.loginError !== ""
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
                        objectName: "errorText"
                        Layout.fillWidth: true
                        text: state.loginError
                        textFormat: Text.PlainText
                        color: "#F44336"
                        wrapMode: Text.Wrap
                    }
                }
            }

            FocusButton {
                id: loginButton
                objectName: "loginButton"
                Layout.fillWidth: true
                visible: state.hasSelectedProvider
                buttonColor: state.selectedProvider.accentColor
                label: "ENTRAR"
                isLoading: state.isLoggingIn
                onClicked: state.login()
            }
        }
    }

    // A wrong directory address can be put right from here.
    HeaderAction {
        objectName: "loginSettingsButton"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        tip: "Configurações"
        iconCode: "\ue8b8"  // settings
        iconColor: activeFocus ? "white" : "#9E9E9E"
        framed: activeFocus
        activeFocusOnTab: true
        onClicked: screen.settingsRequested()
    }

    OwnProviderDialog {
        id: ownProviderDialog
        onProviderAdded: provider => screen.loggedIn(provider)
    }

    RemoveProviderDialog {
        id: removeDialog
        onConfirmed: key => state.removeSavedProvider(key)
    }

    ProviderDialog {
        id: providerDialog
        onProviderSelected: provider => {
            state._selectProvider(provider)
            close()
        }
    }
}
