import QtQuick
import QtQuick.Layouts

// One programme of the guide panel, marked as on air or as coming. `program` is a view map of
// EpgGuide (title, description, startText, endText, progress, timeRemaining, isNow).
Rectangle {
    id: item

    property var program: ({})
    property bool onAir: false
    property bool landscape: true
    property color primaryColor: "#2196F3"

    readonly property bool running: onAir && program.isNow === true
    readonly property int fontSize: landscape ? 13 : 12

    implicitHeight: row.implicitHeight + 12
    radius: 6
    color: onAir ? Qt.rgba(primaryColor.r, primaryColor.g, primaryColor.b, 0.15) : "transparent"
    border.width: onAir ? 1 : 0
    border.color: Qt.rgba(primaryColor.r, primaryColor.g, primaryColor.b, 0.3)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 6
        spacing: 8

        Column {
            Layout.preferredWidth: 44
            Layout.alignment: Qt.AlignTop
            Text {
                text: item.program.startText || ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: item.fontSize
                font.bold: item.onAir
            }
            Text {
                visible: !item.onAir
                text: item.program.endText || ""
                textFormat: Text.PlainText
                color: "#8a8a8a"
                font.pixelSize: item.fontSize - 2
            }
        }
        Rectangle {
            visible: item.running
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            radius: 1
            color: "#f44336"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: item.program.title || ""
                textFormat: Text.PlainText
                color: "white"
                font.bold: item.onAir
                font.pixelSize: item.fontSize
                elide: Text.ElideRight
            }
            EpgProgressBar {
                visible: item.running
                Layout.fillWidth: true
                progress: item.program.progress || 0
                fillColor: item.primaryColor
            }
            Text {
                visible: !item.onAir && (item.program.description || "") !== ""
                Layout.fillWidth: true
                text: item.program.description || ""
                textFormat: Text.PlainText
                color: "#9e9e9e"
                font.pixelSize: item.fontSize - 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            visible: item.running
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: remaining.implicitWidth + 10
            implicitHeight: remaining.implicitHeight + 4
            radius: 4
            color: Qt.rgba(1, 1, 1, 0.12)
            Text {
                id: remaining
                anchors.centerIn: parent
                text: item.program.timeRemaining || ""
                textFormat: Text.PlainText
                color: "#e0e0e0"
                font.pixelSize: item.fontSize - 3
            }
        }
    }
}
