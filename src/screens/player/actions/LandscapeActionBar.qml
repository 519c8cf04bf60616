import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The action bar under the landscape player: what the focused item is (or the episode that plays
// of the focused series) and its buttons: play or full screen, favourite, guide or details, and the
// subtitle/audio options. Each button carries the TV focus frame of its position in the player area.
Rectangle {
    id: bar
    required property ContentActions actions
    required property TvFocus tvFocus
    property color accent
    readonly property bool framesShown: tvFocus.area === FocusArea.Player

    implicitHeight: 70
    color: "#212121"
    radius: 6

    Label {
        anchors.centerIn: parent
        visible: !bar.actions.hasFocusedItem
        text: "Selecione algo"
        color: "#9E9E9E"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 4
        visible: bar.actions.hasFocusedItem

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "actionBarTitle"
                Layout.fillWidth: true
                text: bar.actions.barTitle
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: 16
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                objectName: "actionBarSubtitle"
                Layout.fillWidth: true
                text: bar.actions.barSubtitle
                textFormat: Text.PlainText
                color: bar.actions.barPlaying ? "#00E676" : bar.accent
                font.bold: true
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }

        HeaderAction {
            objectName: "actionBarPlay"
            tip: bar.actions.barPlaying ? "Tela Cheia" : "Reproduzir"
            iconCode: "\ue038"  // play_circle_filled
            iconColor: "#00E676"
            iconSize: 40
            implicitWidth: 52
            implicitHeight: 52
            framed: bar.framesShown && bar.tvFocus.index === 1
            frameColor: "#00E676"
            onClicked: bar.actions.playFocused()
        }
        HeaderAction {
            objectName: "actionBarFavorite"
            iconCode: bar.actions.barFavorite ? "\ue87d" : "\ue87e"  // favorite / favorite_border
            iconColor: bar.actions.barFavorite ? "#FF4081" : "white"
            framed: bar.framesShown && bar.tvFocus.index === 2
            onClicked: bar.actions.toggleFocusedFavorite()
        }
        HeaderAction {
            objectName: "actionBarInfo"
            iconCode: bar.actions.barLive ? "\ue896" : "\ue88e"  // list / info
            iconColor: "white"
            framed: bar.framesShown && bar.tvFocus.index === 3
            onClicked: bar.actions.showFocusedInfo()
        }
        HeaderAction {
            objectName: "actionBarOptions"
            tip: "Legendas e Áudio"
            iconCode: "\ue8b8"  // settings
            iconColor: "white"
            framed: bar.framesShown && bar.tvFocus.index === 4
            onClicked: bar.actions.showOptions()
        }
    }
}
