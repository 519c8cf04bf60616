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
    // Hidden again this long after the last mouse movement or key (as the full-screen controls).
    property int controlsTimeout: 4000
    // Desktop keys (Space/K, Up/Down, M, F) while the video has the focus. Off by default: every
    // key but Left and Right then goes on to the owner.
    property bool desktopKeys: false
    // TV mode: the remote's keys belong to the screen, so only the desktop keys it never uses act
    // here (K, M, F; Space only in full screen, where the screen has no use for it).
    property bool remoteKeys: false
    // How much of the bottom of the player the controls cover now, for what sits above them.
    readonly property real controlsHeight: controls.visible ? controls.height : 0
    // Room for the 10-second buttons beside the time and the volume (the arrow keys seek too).
    readonly property bool wide: width >= 560

    signal initialized()
    signal videoEnded()
    signal errorOccurred(string message)
    // The full-screen button or the F key: the owner decides what full screen means.
    signal fullScreenToggled()
    signal trackMenuClosed()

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

    // The audio and subtitle menu, from the keys of a remote: it takes them until it closes.
    function openTrackMenu() {
        if (url === "")
            return
        revealControls()
        trackMenu.popup(tracksButton, tracksButton.width - trackMenu.width, -trackMenu.height)
        trackMenu.currentIndex = 1
        trackMenu.forceActiveFocus()
    }

    function acceptsKey(key) {
        if (remoteKeys)
            return key === Qt.Key_K || key === Qt.Key_M || key === Qt.Key_F || (key === Qt.Key_Space && isFullScreen)
        return desktopKeys
    }

    // True when the key was one of the desktop player keys.
    function handleDesktopKey(key) {
        if (!acceptsKey(key))
            return false
        switch (key) {
        case Qt.Key_Space:
        case Qt.Key_K:
            video.togglePlayPause()
            return true
        case Qt.Key_Up:
            video.changeVolume(5)
            return true
        case Qt.Key_Down:
            video.changeVolume(-5)
            return true
        case Qt.Key_M:
            video.toggleMute()
            return true
        case Qt.Key_F:
            root.fullScreenToggled()
            return true
        }
        return false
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
        // Arrow Left and Right go on to the widget itself, which seeks.
        Keys.onPressed: (event) => {
            root.revealControls()
            event.accepted = root.url !== "" && root.handleDesktopKey(event.key)
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onPositionChanged: root.revealControls()
    }

    // A click on the picture gives the keys to the player.
    TapHandler {
        onTapped: video.forceActiveFocus()
    }

    // Whoever gives the keys to the component gives them to the video inside it, which seeks.
    onActiveFocusChanged: if (activeFocus) video.forceActiveFocus()

    Timer {
        id: hideTimer
        interval: root.controlsTimeout
        onTriggered: if (!trackMenu.opened && !seekBar.pressed && !volumeBar.pressed) controls.visible = false
    }

    // Nothing to control once the source has stopped.
    onUrlChanged: {
        seekMarkTimer.stop()
        if (url === "")
            controls.visible = false
    }

    // Small marks at the top of the picture: the pause while it lasts, and where a seek landed
    // (the new position and the length) for a moment after it.
    Timer {
        id: seekMarkTimer
        interval: 1500
    }
    Connections {
        target: video
        function onSeeked() {
            if (!root.isLive && video.duration > 0)
                seekMarkTimer.restart()
        }
    }
    Row {
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 10 }
        spacing: 8

        PlayerMark {
            objectName: "pauseMark"
            visible: root.url !== "" && video.paused
            text: "⏸ Pausado"
        }
        PlayerMark {
            objectName: "seekMark"
            visible: root.url !== "" && !root.isLive && seekMarkTimer.running
            text: root.formatTime(video.currentPosition) + " / " + root.formatTime(video.duration)
        }
    }

    Rectangle {
        id: controls
        objectName: "playerControls"
        visible: false
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: column.implicitHeight + 8
        color: "#B0000000"

        Column {
            id: column
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 4 }
            anchors.leftMargin: 8
            anchors.rightMargin: 8

            // Movies and episodes: where the picture is, and a place to go by dragging.
            Slider {
                id: seekBar
                objectName: "seekBar"
                width: parent.width
                height: 24
                visible: !root.isLive && video.duration > 0
                focusPolicy: Qt.NoFocus
                from: 0
                to: Math.max(1, video.duration)
                value: pressed ? value : video.currentPosition
                onPressedChanged: if (!pressed) video.seekTo(value)
                onMoved: root.revealControls()
            }

            Item {
                width: parent.width
                height: 40

                Row {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    spacing: 4

                    ToolButton {
                        text: "⟲ 10"
                        focusPolicy: Qt.NoFocus
                        visible: !root.isLive && root.wide
                        onClicked: { video.seekBackward(); root.revealControls() }
                    }
                    ToolButton {
                        objectName: "playPauseButton"
                        text: video.paused ? "▶" : "⏸"
                        focusPolicy: Qt.NoFocus
                        onClicked: { video.togglePlayPause(); root.revealControls() }
                    }
                    ToolButton {
                        text: "10 ⟳"
                        focusPolicy: Qt.NoFocus
                        visible: !root.isLive && root.wide
                        onClicked: { video.seekForward(); root.revealControls() }
                    }
                    Label {
                        objectName: "playerTime"
                        anchors.verticalCenter: parent.verticalCenter
                        color: "white"
                        text: root.isLive ? "AO VIVO"
                                          : root.formatTime(seekBar.pressed ? seekBar.value : video.currentPosition)
                                            + " / " + root.formatTime(video.duration)
                        textFormat: Text.PlainText
                    }
                }

                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 2

                    ToolButton {
                        objectName: "muteButton"
                        focusPolicy: Qt.NoFocus
                        contentItem: MaterialIcon {
                            icon: video.muted || video.volume === 0 ? "\ue04f" : "\ue050"  // volume_off, volume_up
                            size: 22
                            color: "white"
                        }
                        onClicked: { video.toggleMute(); root.revealControls() }
                    }
                    Slider {
                        id: volumeBar
                        objectName: "volumeBar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.wide ? 100 : 64
                        focusPolicy: Qt.NoFocus
                        from: 0
                        to: 100
                        stepSize: 1
                        value: video.volume
                        opacity: video.muted ? 0.5 : 1
                        onMoved: { video.volume = value; root.revealControls() }
                    }
                    ToolButton {
                        id: tracksButton
                        objectName: "tracksButton"
                        text: "☰"
                        focusPolicy: Qt.NoFocus
                        // Above the button and kept clear of the window's edges.
                        onClicked: trackMenu.popup(tracksButton, tracksButton.width - trackMenu.width, -trackMenu.height)

                        TrackMenu {
                            id: trackMenu
                            objectName: "trackMenu"
                            margins: 12
                            tracks: video.trackList
                            onAudioChosen: (id) => video.selectAudioTrack(id)
                            onSubtitleChosen: (id) => video.selectSubtitleTrack(id)
                            onClosed: {
                                root.revealControls()
                                root.trackMenuClosed()
                            }
                        }
                    }
                    ToolButton {
                        objectName: "fullScreenButton"
                        focusPolicy: Qt.NoFocus
                        contentItem: MaterialIcon {
                            icon: root.isFullScreen ? "\ue5d1" : "\ue5d0"  // fullscreen_exit, fullscreen
                            size: 24
                            color: "white"
                        }
                        onClicked: { root.fullScreenToggled(); root.revealControls() }
                    }
                }
            }
        }
    }
}
