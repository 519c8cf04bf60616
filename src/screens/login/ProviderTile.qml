import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// One provider in the selector. Its accent is the provider's primary colour (blue when
// unreadable): a four-pixel frame and a glow with the focus, a two-pixel frame when selected.
FocusScope {
    id: tile

    property var provider
    property bool isSelected: false
    signal tapped()

    readonly property bool isFocused: activeFocus
    readonly property color accent: provider ? provider.accentColor : "#2196F3"
    readonly property bool emphasised: isFocused || isSelected

    activeFocusOnTab: true
    Keys.onReturnPressed: event => activate(event)
    Keys.onEnterPressed: event => activate(event)
    Keys.onSpacePressed: event => activate(event)

    function activate(event) {
        event.accepted = true
        tile.tapped()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -8
        radius: frame.radius + 8
        visible: tile.isFocused
        color: "transparent"
        border.width: 8
        border.color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.5)
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: "#303030"
        border.width: tile.isFocused ? 4 : (tile.isSelected ? 2 : 0)
        border.color: tile.accent

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                CachedPicture {
                    id: logo
                    anchors.fill: parent
                    url: tile.provider ? tile.provider.logo : ""
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    visible: status === Image.Ready
                }
                MaterialIcon {
                    anchors.centerIn: parent
                    visible: !logo.visible && logo.status !== Image.Loading
                    icon: "\ue333"
                    size: Math.min(64, parent.height)
                    color: tile.isFocused ? "white" : "#9E9E9E"
                }
            }

            Label {
                objectName: "providerTileName"
                Layout.fillWidth: true
                text: tile.provider ? tile.provider.name : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: tile.emphasised ? "white" : "#BDBDBD"
                font.bold: tile.emphasised
            }
        }
    }

    TapHandler {
        onTapped: tile.tapped()
    }
}
