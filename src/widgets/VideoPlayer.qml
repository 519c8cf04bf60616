import QtQuick
import QtQuick.Controls
import Velmora

// The embedded video component: black background, the mpv view, and small on-screen controls that
// appear on mouse movement or a key while something plays and hide again after a few seconds.
FocusScope {
    id: root

    property alias url: video.url
    property alias isLive: video.isLive
    property alias startPosition: video.startPosition
    property alias isFullScreen: video.isFullScreen
    property alias playerKey: video.playerKey
    readonly property alias widget: video
    property int controlsTimeout: 3000

    signal initialized()
    signal videoEnded()
    signal errorOccurred(string message)

    function formatTime(seconds) {
        const total = Math.max(0, Math.floor(seconds))
        const h = Math.floor(total / 3600)
        const m = Math.floor(total / 60) % 60
        const s = total % 60
        const mm = (h > 0 && m < 10 ? "0" : "") + m
        return (h > 0 ? h + ":" : "") + mm + ":" + (s < 10 ? "0" : "") + s
    }

    function revealControls() {
        if (url === "")
            return
        controls.visible = true
        hideTimer.restart()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    VideoPlayerWidget {
        id: video
        anchors.fill: parent
        focus: true
        onInitialized: root.initialized()
        onVideoEnded: root.videoEnded()
        onErrorOccurred: (message) => root.errorOccurred(message)
        Keys.onPressed: (event) => {
            root.revealControls()
            event.accepted = false
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onPositionChanged: root.revealControls()
    }

    Timer {
        id: hideTimer
        interval: root.controlsTimeout
        onTriggered: if (!trackMenu.opened) controls.visible = false
    }

    // Nothing to control once the source has stopped.
    onUrlChanged: if (url === "") controls.visible = false

    Rectangle {
        id: controls
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 44
        color: "#B0000000"

        Row {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4

            ToolButton {
                text: "⟲ 10"
                focusPolicy: Qt.NoFocus
                onClicked: { video.seekBackward(); root.revealControls() }
            }
            ToolButton {
                text: video.paused ? "▶" : "⏸"
                focusPolicy: Qt.NoFocus
                onClicked: { video.togglePlayPause(); root.revealControls() }
            }
            ToolButton {
                text: "10 ⟳"
                focusPolicy: Qt.NoFocus
                onClicked: { video.seekForward(); root.revealControls() }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                text: root.isLive ? "AO VIVO"
                                  : root.formatTime(video.currentPosition) + " / " + root.formatTime(video.duration)
            }
        }

        ToolButton {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: "☰"
            focusPolicy: Qt.NoFocus
            onClicked: trackMenu.popup()

            TrackMenu {
                id: trackMenu
                tracks: video.trackList
                onAudioChosen: (id) => video.selectAudioTrack(id)
                onSubtitleChosen: (id) => video.selectSubtitleTrack(id)
                onClosed: root.revealControls()
            }
        }
    }
}
