import QtQuick
import Velmora

// The main screen: catalogue browser for one provider. Every piece draws from the screen state; this file
// only picks the view (loading, error, layout) and shows the transient message bar.
FocusScope {
    id: screen
    objectName: "playerScreen"

    property var provider
    signal logoutRequested()

    PlayerScreenState {
        id: playerState
        objectName: "playerScreenState"
        provider: screen.provider
        window: screen.Window.window
        Component.onCompleted: initState()
        onLogoutRequested: screen.logoutRequested()
        onSuccessShown: message => messageBar.show(message, "#2E7D32", 3000)
        onErrorShown: message => messageBar.show(message, "#C62828", 5000)
        onPlayerFocusRequested: (playerArea.player ? playerArea.player : playerArea).forceActiveFocus()
        onScreenFocusRequested: screen.forceActiveFocus()
    }

    // Full screen is left with Escape or the Back key; both reach here from the focused video.
    Keys.onPressed: event => {
        if (playerState.isFullScreen && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)) {
            playerState.exitFullScreen()
            event.accepted = true
        }
    }

    Component.onDestruction: playerState.dispose()

    Connections {
        target: screen.Window.window
        function onFrameSwapped() { playerState.handleFirstFrame() }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    ScreenLoadingView {
        anchors.fill: parent
        visible: !playerState.isFullScreen && playerState.isLoading
        accent: playerState.primaryColor
    }

    ScreenErrorView {
        anchors.fill: parent
        visible: !playerState.isFullScreen && !playerState.isLoading && playerState.errorMessage !== ""
        accent: playerState.primaryColor
        message: playerState.errorMessage
        onRetry: playerState.retry()
        onBack: playerState.leaveErrorView()
    }

    LandscapeLayout {
        id: landscape
        anchors.fill: parent
        visible: !playerState.isFullScreen && !playerState.isLoading && playerState.errorMessage === ""
        screenState: playerState
        provider: screen.provider
    }

    // Full screen wins over every other view.
    Item {
        id: fullScreenSlot
        objectName: "fullScreenSlot"
        anchors.fill: parent
        visible: playerState.isFullScreen
    }

    // One player area for the whole screen, moved between the layouts' slots so that the video
    // keeps playing when the layout changes.
    PlayerArea {
        id: playerArea
        objectName: "playerArea"
        screenState: playerState
        parent: playerState.isFullScreen ? fullScreenSlot : landscape.playerSlot
        anchors.fill: parent
    }

    ContinueDialog {
        screenState: playerState
    }

    EpisodeChooserDialog {
        screenState: playerState
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
