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
        Component.onCompleted: initState()
        onLogoutRequested: screen.logoutRequested()
        onSuccessShown: message => messageBar.show(message, "#2E7D32", 3000)
        onErrorShown: message => messageBar.show(message, "#C62828", 5000)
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
        visible: playerState.isLoading
        accent: playerState.primaryColor
    }

    ScreenErrorView {
        anchors.fill: parent
        visible: !playerState.isLoading && playerState.errorMessage !== ""
        accent: playerState.primaryColor
        message: playerState.errorMessage
        onRetry: playerState.retry()
        onBack: playerState.leaveErrorView()
    }

    LandscapeLayout {
        anchors.fill: parent
        visible: !playerState.isLoading && playerState.errorMessage === ""
        screenState: playerState
        provider: screen.provider
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
