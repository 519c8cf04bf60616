import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One episode of the chooser: play icon, title, watched eye, the speaker of the episode that
// plays, and its duration.
Rectangle {
    id: row
    property var episode
    property color accent
    property bool focused: false
    signal chosen()

    readonly property bool playing: episode.isPlaying
    readonly property color green: "#43A047"

    radius: 8
    color: playing ? Qt.rgba(green.r, green.g, green.b, 0.2) : focused ? Qt.rgba(accent.r, accent.g, accent.b, 0.3) : "#242424"
    border.width: focused ? 3 : playing ? 1 : 0
    border.color: playing ? green : "#42A5F5"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        MaterialIcon {
            icon: "\ue037"  // play_arrow
            size: 24
            color: row.focused ? "white" : row.accent
        }
        Label {
            Layout.fillWidth: true
            text: row.episode.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 15
            font.bold: row.focused
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        MaterialIcon {
            objectName: "watchedMark"
            visible: row.episode.isWatched
            icon: "\ue8f4"  // visibility
            size: 20
            color: row.green
        }
        MaterialIcon {
            visible: row.playing
            icon: "\ue050"  // volume_up
            size: 20
            color: row.green
        }
        Label {
            visible: row.episode.duration !== ""
            text: row.episode.duration
            textFormat: Text.PlainText
            color: row.playing ? "#69F0AE" : "#9E9E9E"
            font.pixelSize: 12
        }
    }

    TapHandler { onTapped: row.chosen() }
}
