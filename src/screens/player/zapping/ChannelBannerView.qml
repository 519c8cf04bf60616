import QtQuick
import QtQuick.Layouts
import Velmora

// The banner of the channel that just started (or was asked about with the info key): its number,
// logo and name, what is on air with its progress and what comes next. It sits at the bottom of
// the player, so it shows in the layouts and in full screen alike, and scales with the player.
Rectangle {
    id: banner

    required property ChannelBanner shownChannel
    required property EpgGuide guide
    property color accent: "#2196F3"
    // What covers the bottom of the player (its controls), for the banner to sit above.
    property real bottomClearance: 0

    readonly property real unit: Math.max(0.7, Math.min(1.6, parent ? parent.width / 900 : 1))
    readonly property ChannelGuide channel: guide.channel(shownChannel.channelId)
    readonly property var onAir: channel.onAir
    readonly property var coming: channel.coming
    readonly property bool hasOnAir: onAir.title !== undefined
    readonly property bool hasComing: coming.title !== undefined && coming.title !== onAir.title

    objectName: "channelBanner"
    visible: shownChannel.shown
    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 * unit }
    anchors.bottomMargin: 12 * unit + bottomClearance
    height: content.implicitHeight + 20 * unit
    radius: 8 * unit
    color: "#D9101010"
    border.color: Qt.rgba(1, 1, 1, 0.12)

    RowLayout {
        id: content
        anchors { fill: parent; margins: 10 * banner.unit }
        spacing: 12 * banner.unit

        Text {
            objectName: "channelBannerNumber"
            visible: banner.shownChannel.number > 0
            Layout.alignment: Qt.AlignVCenter
            text: banner.shownChannel.number
            textFormat: Text.PlainText
            color: banner.accent
            font.pixelSize: 34 * banner.unit
            font.bold: true
        }

        Item {
            Layout.preferredWidth: 56 * banner.unit
            Layout.preferredHeight: 56 * banner.unit
            Layout.alignment: Qt.AlignVCenter
            CachedPicture {
                id: logo
                anchors.fill: parent
                url: banner.shownChannel.logo
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.height: height
                visible: status === Image.Ready
            }
            FallbackTile {
                anchors.fill: parent
                visible: logo.status !== Image.Ready
                icon: "\ue639"  // live_tv
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 3 * banner.unit

            Text {
                objectName: "channelBannerName"
                Layout.fillWidth: true
                text: banner.shownChannel.name
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 20 * banner.unit
                font.bold: true
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8 * banner.unit
                Text {
                    text: banner.hasOnAir ? "AGORA" : "AO VIVO"
                    color: banner.accent
                    font.pixelSize: 13 * banner.unit
                    font.bold: true
                }
                Text {
                    objectName: "channelBannerOnAir"
                    Layout.fillWidth: true
                    text: banner.hasOnAir ? banner.onAir.timeRange + "  " + banner.onAir.title : "Sem informações do guia"
                    textFormat: Text.PlainText
                    color: "#e0e0e0"
                    font.pixelSize: 14 * banner.unit
                    elide: Text.ElideRight
                }
            }
            EpgProgressBar {
                visible: banner.hasOnAir && banner.onAir.isNow === true
                Layout.fillWidth: true
                implicitHeight: 4 * banner.unit
                progress: banner.onAir.progress || 0
                fillColor: banner.accent
            }
            Text {
                objectName: "channelBannerNext"
                visible: banner.hasComing
                Layout.fillWidth: true
                text: "A SEGUIR  " + (banner.coming.startText || "") + "  " + (banner.coming.title || "")
                textFormat: Text.PlainText
                color: "#9e9e9e"
                font.pixelSize: 13 * banner.unit
                elide: Text.ElideRight
            }
        }
    }
}
