import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The action bar under the portrait player: the title and description of what plays, then play
// (full screen for what plays), favourite, and guide or details. Empty without a selected item.
Rectangle {
    id: bar
    required property ContentActions actions
    required property PlaybackFlow playback

    visible: actions.hasSelectedItem
    implicitHeight: visible ? 60 : 0
    color: "#212121"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "portraitActionBarTitle"
                Layout.fillWidth: true
                text: bar.playback.title
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: bar.playback.description
                textFormat: Text.PlainText
                color: "#9E9E9E"
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        HeaderAction {
            objectName: "portraitActionBarPlay"
            iconCode: "\ue038"  // play_circle_filled
            iconColor: "#00E676"
            iconSize: 40
            implicitWidth: 52
            implicitHeight: 52
            onClicked: bar.actions.playSelected()
        }
        HeaderAction {
            objectName: "portraitActionBarFavorite"
            iconCode: bar.actions.selectedFavorite ? "\ue87d" : "\ue87e"  // favorite / favorite_border
            iconColor: bar.actions.selectedFavorite ? "#F44336" : "white"
            onClicked: bar.actions.toggleSelectedFavorite()
        }
        HeaderAction {
            objectName: "portraitActionBarInfo"
            iconCode: bar.actions.selectedLive ? "\ue896" : "\ue88e"  // list / info
            iconColor: "white"
            onClicked: bar.actions.showSelectedInfo()
        }
    }
}
