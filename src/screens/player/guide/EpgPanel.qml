import QtQuick
import QtQuick.Layouts
import Velmora

// The guide panel of the information column for one content item: the programme on air and the
// next one for a live channel with a guide, the "AO VIVO" banner without one, nothing otherwise.
Item {
    id: panel

    required property EpgGuide guide
    property string contentId
    property string contentName
    property string contentType
    property color primaryColor: "#2196F3"
    property bool landscape: true

    readonly property bool live: contentId !== "" && contentType === "live"
    // Follows the guide of this channel only.
    readonly property ChannelGuide channel: guide.channel(contentId)
    readonly property bool withGuide: live && channel.hasGuide
    readonly property var onAir: channel.onAir
    readonly property var coming: channel.coming
    readonly property bool hasOnAir: onAir.title !== undefined
    readonly property bool running: hasOnAir && onAir.isNow === true
    readonly property bool hasList: coming.title !== undefined
    readonly property int fontSize: landscape ? 14 : 12

    visible: live
    implicitHeight: live ? (withGuide ? guidePanel.implicitHeight : banner.implicitHeight + 16) : 0

    EpgLiveBanner {
        id: banner
        visible: !panel.withGuide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 8
        name: panel.contentName
        primaryColor: panel.primaryColor
        fontSize: panel.fontSize
    }

    Rectangle {
        id: guidePanel
        visible: panel.withGuide
        anchors.fill: parent
        implicitHeight: content.implicitHeight + 20
        color: Qt.rgba(0, 0, 0, 0.6)
        radius: 12
        // Only the upper corners are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                GuideIcon {
                    glyph: "\ue8b5"
                    color: panel.primaryColor
                    size: panel.fontSize + 2
                }
                Text {
                    objectName: "guidePanelTitle"
                    Layout.fillWidth: true
                    text: "PROGRAMAÇÃO"
                    color: panel.primaryColor
                    font.bold: true
                    font.pixelSize: panel.fontSize
                }
                // Faded rather than hidden: a child that turns visible while the panel is hidden
                // is left at the row's start by Qt 6.4's layouts, over the title.
                Rectangle {
                    objectName: "guidePanelLiveBadge"
                    opacity: panel.running ? 1 : 0
                    implicitWidth: badge.implicitWidth + 10
                    implicitHeight: badge.implicitHeight + 4
                    radius: 4
                    color: "#4caf50"
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: "AO VIVO"
                        color: "white"
                        font.bold: true
                        font.pixelSize: panel.fontSize - 4
                    }
                }
            }
            EpgCompactItem {
                visible: panel.hasOnAir
                Layout.fillWidth: true
                program: panel.onAir
                onAir: true
                landscape: panel.landscape
                primaryColor: panel.primaryColor
            }
            Text {
                visible: !panel.hasOnAir && panel.hasList
                text: "Sem programa no ar"
                color: "#9e9e9e"
                font.pixelSize: panel.fontSize - 1
            }
            EpgCompactItem {
                visible: panel.hasList && panel.running
                Layout.fillWidth: true
                program: panel.coming
                onAir: false
                landscape: panel.landscape
                primaryColor: panel.primaryColor
            }
        }
    }
}
