import QtQuick
import QtQuick.Layouts
import Velmora

// The guide line of a live channel card: the programme on air with its progress, else the next
// programme; the "AO VIVO" banner without a guide, with what is playing when the provider has no
// short guides at all.
ColumnLayout {
    id: line

    required property EpgGuide guide
    property string channelId
    property string channelName
    property string currentTitle
    property color primaryColor: "#2196F3"

    // Follows the guide of this channel only.
    readonly property ChannelGuide channel: guide.channel(channelId)
    readonly property bool shortGuides: guide.offersShortGuides
    readonly property bool withGuide: channel.hasGuide
    readonly property var onAir: channel.onAir
    readonly property var next: channel.next
    readonly property bool hasOnAir: onAir.title !== undefined
    readonly property bool running: hasOnAir && onAir.isNow === true

    spacing: 3

    EpgLiveBanner {
        visible: !line.withGuide
        Layout.fillWidth: true
        name: line.shortGuides ? line.channelName : line.currentTitle
        primaryColor: line.primaryColor
        fontSize: 12
    }

    RowLayout {
        visible: line.withGuide && line.hasOnAir
        Layout.fillWidth: true
        spacing: 5
        Rectangle {
            visible: line.running
            implicitWidth: 7
            implicitHeight: 7
            radius: 3.5
            color: "#f44336"
        }
        Text {
            Layout.fillWidth: true
            text: line.onAir.title || ""
            textFormat: Text.PlainText
            color: line.running ? "#66bb6a" : "#ffa726"
            font.pixelSize: 12
            font.bold: true
            elide: Text.ElideRight
        }
    }
    EpgProgressBar {
        visible: line.withGuide && line.running
        Layout.fillWidth: true
        progress: line.onAir.progress || 0
        fillColor: line.primaryColor
    }
    Text {
        visible: line.withGuide && line.hasOnAir
        text: line.onAir.timeRange || ""
        textFormat: Text.PlainText
        color: "#9e9e9e"
        font.pixelSize: 11
    }

    Text {
        visible: line.withGuide && !line.hasOnAir
        Layout.fillWidth: true
        text: "Próximo: " + (line.next.title || "")
        textFormat: Text.PlainText
        color: "#9e9e9e"
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    Text {
        visible: line.withGuide && !line.hasOnAir
        text: line.next.timeRange || ""
        textFormat: Text.PlainText
        color: "#9e9e9e"
        font.pixelSize: 11
    }
}
