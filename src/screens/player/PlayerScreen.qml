import QtQuick
import Velmora

// The main screen: catalogue browser for one provider. Every piece draws from the screen state; this
// file picks the view (loading, error, landscape or portrait layout), places the portrait app bar
// and turns the platform's back request into the screen's back action.
FocusScope {
    id: screen
    objectName: "playerScreen"

    property var provider
    // The saved providers the header's switcher lists.
    property var savedProviders
    // What the provider reported of its account, for the settings page.
    readonly property accountDetails account: playerState.account
    // The login screen follows: after "Sair", or to log into another provider.
    signal logoutRequested()
    signal settingsRequested()
    signal providerAdded(var provider)
    signal providerSwitched(var provider)

    // Judged from the current size at every change; a square window is portrait.
    readonly property bool landscape: width > height
    readonly property bool showsLayout: !playerState.isLoading && playerState.errorMessage === ""

    PlayerScreenState {
        id: playerState
        objectName: "playerScreenState"
        provider: screen.provider
        window: screen.Window.window
        Component.onCompleted: initState()
        onLogoutRequested: screen.logoutRequested()
        onSettingsRequested: screen.settingsRequested()
        onDirectoryRequested: screen.logoutRequested()
        onAddProviderRequested: ownProviderDialog.open()
        onProviderSwitched: provider => screen.providerSwitched(provider)
        onSuccessShown: message => messageBar.show(message, "#2E7D32", 3000)
        onErrorShown: message => messageBar.show(message, "#C62828", 5000)
        onPlayerFocusRequested: (playerArea.player ? playerArea.player : playerArea).forceActiveFocus()
        onScreenFocusRequested: screen.takeKeyboardFocus()
        onSearchFocusRequested: landscapeView.searchField.forceActiveFocus()
    }

    Component.onDestruction: playerState.dispose()

    // The screen itself takes the keys. A focus scope would hand them on to the child it focused
    // last (the video after full screen), so the focus inside it is cleared down to the screen.
    function takeKeyboardFocus() {
        screen.forceActiveFocus()
        for (let inner = Window.activeFocusItem; inner && inner !== screen; inner = Window.activeFocusItem)
            inner.focus = false
    }

    // The TV navigation's key handling asks which part of the screen holds the keyboard focus.
    function focusTarget(item) {
        if (item === screen)
            return TvFocus.Screen
        for (let inner = item; inner; inner = inner.parent) {
            if (inner === playerArea)
                return TvFocus.Player
            if (inner.isSearchField === true)
                return TvFocus.Search
        }
        return -1
    }
    function reportKeyboardFocus() {
        const window = screen.Window.window
        playerState.tvFocus.reportKeyboardFocus(screen.focusTarget(window ? window.activeFocusItem : null))
    }
    Component.onCompleted: reportKeyboardFocus()
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() { screen.reportKeyboardFocus() }
    }

    // Only the first frame matters; the connection then lets go, so later frames cost nothing.
    Connections {
        id: firstFrame
        target: screen.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            playerState.handleFirstFrame()
        }
    }

    // In TV mode every key no control inside the screen took goes to the screen's key handling.
    // Otherwise only the platform's back request (the Back key) steps back, and Escape leaves full
    // screen; the screen never closes by itself.
    // Zapping comes first, in every layout and in full screen, while a live channel plays; it takes
    // the keys of the channel list itself, and digits as they are typed (faster than the TV
    // navigation's key spacing allows). In TV mode G opens the guide grid, Menu or C the settings,
    // P the header's provider switcher (its arrows move, Enter, Return or Space pick, Escape closes).
    Keys.onPressed: event => {
        if (playerState.zapper.handleKey(event.key, event.isAutoRepeat)) {
            event.accepted = true
        } else if (playerState.tvFocus.isTvMode && (event.key === Qt.Key_Guide || event.key === Qt.Key_G)) {
            event.accepted = true
            playerState.guide.grid.open(playerState.playback.contentId)
        } else if (playerState.tvFocus.isTvMode && (event.key === Qt.Key_Menu || event.key === Qt.Key_C)) {
            event.accepted = true
            screen.settingsRequested()
        } else if (playerState.tvFocus.isTvMode && event.key === Qt.Key_P && landscapeView.visible) {
            event.accepted = true
            landscapeView.openProviderMenu()
        } else if (playerState.tvFocus.isTvMode) {
            event.accepted = playerState.handleKey(event.key, event.isAutoRepeat, event.text)
        } else if (event.key === Qt.Key_Back) {
            event.accepted = true
            playerState.handleBack()
        } else if (event.key === Qt.Key_Escape && playerState.fullScreen.isFullScreen) {
            event.accepted = true
            playerState.exitFullScreen()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    PortraitAppBar {
        id: appBar
        objectName: "portraitAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: !screen.landscape && !playerState.tvFocus.isTvMode
        height: visible ? implicitHeight : 0
        catalogue: playerState.catalogue
        accent: playerState.primaryColor
        provider: screen.provider
        savedProviders: screen.savedProviders
        onProviderChosen: key => playerState.switchProvider(key)
        onLogoutChosen: playerState.logout()
        onAddChosen: playerState.addProviderRequested()
        onDirectoryChosen: playerState.chooseFromDirectory()
    }

    // A provider added by hand opens in place of this one.
    OwnProviderDialog {
        id: ownProviderDialog
        onProviderAdded: provider => screen.providerAdded(provider)
    }

    Item {
        id: body
        visible: !playerState.fullScreen.isFullScreen
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }

        ScreenLoadingView {
            anchors.fill: parent
            visible: playerState.isLoading
            accent: playerState.primaryColor
        }

        ScreenErrorView {
            anchors.fill: parent
            visible: !playerState.isLoading && playerState.errorMessage !== ""
            screenState: playerState
            onRetry: playerState.retry()
            onBack: {
                playerState.leaveErrorView()
                screen.takeKeyboardFocus()
            }
        }

        // Both layouts stay built and only the one that fits is shown: the player area moves
        // between their slots, and a slot that went away would take the video out of the window.
        LandscapeLayout {
            id: landscapeView
            objectName: "landscapeLayout"
            anchors.fill: parent
            visible: screen.showsLayout && screen.landscape
            screenState: playerState
            provider: screen.provider
            savedProviders: screen.savedProviders
            onSearchSubmitted: screen.takeKeyboardFocus()
        }
        PortraitLayout {
            id: portraitView
            objectName: "portraitLayout"
            anchors.fill: parent
            visible: screen.showsLayout && !screen.landscape
            screenState: playerState
            screenHeight: screen.height
        }
    }

    // Full screen wins over every other view.
    Item {
        id: fullScreenSlot
        objectName: "fullScreenSlot"
        anchors.fill: parent
        visible: playerState.fullScreen.isFullScreen
    }

    // One player area for the whole screen, moved between the slots of the layouts so the video
    // keeps playing when the layout or full screen changes.
    PlayerArea {
        id: playerArea
        objectName: "playerArea"
        screenState: playerState
        parent: playerState.fullScreen.isFullScreen ? fullScreenSlot
                                         : screen.landscape ? landscapeView.playerSlot : portraitView.playerSlot
        anchors.fill: parent
        onTrackMenuClosed: if (playerState.tvFocus.isTvMode) screen.takeKeyboardFocus()
    }

    // A closed dialog gives the keys back to the screen, not to the window's root.
    DialogSlot {
        wanted: playerState.continueQuestionOpen
        sourceComponent: ContinueDialog {
            screenState: playerState
            onClosed: screen.takeKeyboardFocus()
        }
    }

    DialogSlot {
        wanted: playerState.episodeChooser.isOpen
        sourceComponent: EpisodeChooserDialog {
            chooser: playerState.episodeChooser
            tvFocus: playerState.tvFocus
            accent: playerState.primaryColor
            onClosed: screen.takeKeyboardFocus()
        }
    }

    // Opened by the guide's request, which names the channel: built with the screen.
    EpgDialog {
        objectName: "epgDialog"
        guide: playerState.guide
        primaryColor: playerState.primaryColor
        onClosed: screen.takeKeyboardFocus()
    }

    DialogSlot {
        wanted: playerState.guide.grid.isOpen
        sourceComponent: GuideGridView {
            grid: playerState.guide.grid
            primaryColor: playerState.primaryColor
            onDismissed: screen.takeKeyboardFocus()
        }
    }

    DialogSlot {
        wanted: playerState.actions.detailsOpen
        sourceComponent: ItemDetailsDialog {
            actions: playerState.actions
            accent: playerState.primaryColor
            onClosed: screen.takeKeyboardFocus()
        }
    }

    DialogSlot {
        wanted: playerState.actions.menuOpen
        sourceComponent: ItemMenuSheet {
            actions: playerState.actions
            onClosed: screen.takeKeyboardFocus()
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
