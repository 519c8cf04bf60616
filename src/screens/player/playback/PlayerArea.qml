import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// Where the video plays: the player while a URL is set, the preparing overlay above it, and a
// placeholder (or the playback error) while nothing plays. A double click goes full screen.
Item {
    id: area
    property PlayerScreenState screenState
    // The video component while it has something to play, else none.
    readonly property Item player: video.url !== "" ? video : null
    // The audio and subtitle menu closed: the keys go back to the screen.
    signal trackMenuClosed()
    readonly property bool tvFocused: screenState.tvFocus.isTvMode && screenState.tvFocus.area === FocusArea.Player && screenState.tvFocus.index === 0

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // One player for the life of the screen: a new address replaces the source on the same mpv
    // player and an empty one stops it (the view is then black under the placeholder).
    VideoPlayer {
        id: video
        objectName: "videoPlayer"
        anchors.fill: parent
        url: area.screenState.playback.videoUrl
        // A past programme from the archive plays like a movie: it can be sought.
        isLive: area.screenState.playback.isLive && !area.screenState.playback.isCatchup
        startPosition: area.screenState.playback.startPosition
        isFullScreen: area.screenState.fullScreen.isFullScreen
        playerKey: area.screenState.playerKey
        onInitialized: area.screenState.reportPlayerInitialized()
        onVideoEnded: area.screenState.reportVideoEnded()
        onErrorOccurred: message => area.screenState.reportPlayerError(message)
        desktopKeys: !area.screenState.tvFocus.isTvMode
        remoteKeys: area.screenState.tvFocus.isTvMode
        onTrackMenuClosed: area.trackMenuClosed()
        onFullScreenToggled: area.screenState.fullScreen.isFullScreen ? area.screenState.exitFullScreen()
                                                                      : area.screenState.enterFullScreen()
    }

    Column {
        objectName: "playerPlaceholder"
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 10
        visible: !area.screenState.playback.isPreparing && area.screenState.playback.videoUrl === ""

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "\ue038"  // play_circle_outline
            size: Math.max(48, Math.min(96, area.height / 4))
            color: "#616161"
        }
        Label {
            objectName: "playerPlaceholderText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: area.screenState.errorMessage !== "" ? area.screenState.errorMessage : "Nenhum conteúdo selecionado"
            textFormat: Text.PlainText
            color: area.screenState.errorMessage !== "" ? "#EF5350" : "#9E9E9E"
            font.pixelSize: 16
        }
    }

    // A past programme from the provider's archive is marked as such while it plays.
    Rectangle {
        objectName: "catchupBadge"
        visible: area.screenState.playback.isCatchup && area.screenState.playback.videoUrl !== ""
        anchors { left: parent.left; top: parent.top; margins: 10 }
        width: catchupLabel.implicitWidth + 16
        height: catchupLabel.implicitHeight + 8
        radius: 4
        color: "#CC37474F"
        Label {
            id: catchupLabel
            anchors.centerIn: parent
            text: "⏪ PASSADO"
            color: "white"
            font.pixelSize: 13
            font.bold: true
        }
    }

    // A stream that could not play: why, in the player's place, and a way to try it again.
    Rectangle {
        objectName: "playbackFailure"
        anchors.fill: parent
        color: "#E6000000"
        visible: area.screenState.playback.failure !== "" && !area.screenState.playback.isPreparing

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8

            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "\ue000"  // error
                size: Math.max(32, Math.min(64, area.height / 6))
                color: "#EF5350"
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Não foi possível reproduzir"
                color: "white"
                font.pixelSize: 18
                font.bold: true
            }
            Label {
                objectName: "playbackFailureText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: area.screenState.playback.failure
                textFormat: Text.PlainText
                color: "#EF9A9A"
                font.pixelSize: 14
            }
            FocusButton {
                objectName: "retryPlaybackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitHeight: 44
                label: "Tentar Novamente"
                iconCode: "\ue5d5"  // refresh
                buttonColor: area.screenState.primaryColor
                focusPolicy: Qt.NoFocus
                onClicked: area.screenState.playback.retry()
            }
        }
    }

    // Lets pointer input through to the player below.
    Rectangle {
        objectName: "preparingOverlay"
        anchors.fill: parent
        color: "black"
        visible: area.screenState.playback.isPreparing

        Rectangle {
            anchors.centerIn: parent
            width: loadingRow.width + 32
            height: loadingRow.height + 20
            radius: 8
            color: "#CC000000"

            Row {
                id: loadingRow
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator {
                    width: 28
                    height: 28
                    running: parent.visible
                    Material.accent: area.screenState.primaryColor
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Preparando vídeo..."
                    color: "white"
                    font.pixelSize: 14
                }
            }
        }
    }

    // "Legendas e Áudio" of the action bar opens the player's own track menu.
    Connections {
        target: area.screenState.actions
        function onOptionsRequested() { video.openTrackMenu() }
    }

    // Above the player's controls while they show, so neither covers the other.
    ChannelBannerView {
        bottomClearance: video.controlsHeight
        shownChannel: area.screenState.zapper.banner
        guide: area.screenState.guide
        accent: area.screenState.primaryColor
    }

    ChannelNumberOverlay {
        entry: area.screenState.zapper.numberEntry
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: if (!area.screenState.fullScreen.isFullScreen) area.screenState.enterFullScreen()
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 6
        border.width: 3
        border.color: "white"
        visible: area.tvFocused
    }
}
