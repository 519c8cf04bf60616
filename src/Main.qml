import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

ApplicationWindow {
    id: window
    title: "Velmora Player"
    width: AppConfig.windowSize.width
    height: AppConfig.windowSize.height
    visible: true
    color: "#212121"

    Material.theme: Material.Dark
    Material.primary: Material.Blue
    Material.accent: Material.Blue
    Material.background: "#212121"

    AppRouter {
        id: router
        Component.onCompleted: start()
    }

    // One screen at a time: a new screen replaces the old one, so there is no way back.
    // Screens are built a few milliseconds at a time between frames: the main screen takes about
    // 40 ms to build, which in one piece would hold up frames and keys for that long. A screen
    // shows once it is whole.
    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        focus: true
        asynchronous: true
        visible: status === Loader.Ready
        sourceComponent: {
            switch (router.screen) {
            case AppRouter.Login: return loginScreen
            case AppRouter.Player: return playerScreen
            default: return waitingView
            }
        }
    }

    Component {
        id: waitingView
        WaitingView {}
    }

    Component {
        id: loginScreen
        LoginScreen {
            focus: true
            savedProviders: router.savedProviders
            onLoggedIn: provider => router.showPlayer(provider)
            onSettingsRequested: settingsPage.open()
            covered: settingsPage.visible
            onSavedListChanged: router.refreshSavedProviders()
        }
    }

    Component {
        id: playerScreen
        PlayerScreen {
            focus: true
            provider: router.provider
            savedProviders: router.savedProviders
            // After "Sair" the screen has already cleared the current login.
            onLogoutRequested: router.showLogin()
            onSettingsRequested: settingsPage.open()
            onProviderAdded: provider => router.showPlayer(provider)
            onProviderSwitched: provider => router.showPlayer(provider)
        }
    }

    // Over either screen; the login screen follows a new directory address and TV mode at once.
    SettingsPage {
        id: settingsPage
        // An import under an open main screen: it is built anew when the page closes.
        property bool importedSinceOpen: false
        onDirectoryApplied: if (screenLoader.item && screenLoader.item.reloadDirectory) screenLoader.item.reloadDirectory()
        onTvModeChanged: if (screenLoader.item && screenLoader.item.decideLayout) screenLoader.item.decideLayout()
        providerScreen: router.screen === AppRouter.Player && screenLoader.item ? screenLoader.item : null
        onProviderSaved: provider => router.reopenPlayer(provider)
        onProviderRemoved: key => router.removeProvider(key)
        onBackupImported: importedSinceOpen = true
        // The main screen takes the keys back (its TV navigation listens on the screen itself); the
        // saved providers are read again, as an import may have added some.
        onClosed: {
            router.refreshSavedProviders()
            if (importedSinceOpen && router.screen === AppRouter.Player)
                router.reopenPlayer(router.provider)
            importedSinceOpen = false
            if (screenLoader.item && screenLoader.item.takeKeyboardFocus)
                screenLoader.item.takeKeyboardFocus()
        }
    }
}
