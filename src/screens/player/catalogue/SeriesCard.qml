import QtQuick
import QtQuick.Layouts
import Velmora

// Card of a series: poster, name and "Série • {year}"; a forward arrow with the focus, since choosing
// a series leads on to its episodes.
ContentCardFrame {
    id: card

    property bool portrait: false
    property string name
    property string cover
    property var year
    property bool isFavorite: false

    framed: !portrait

    RowLayout {
        anchors.fill: parent
        spacing: 12

        ContentThumbnail {
            Layout.preferredWidth: card.portrait ? 55 : 50
            Layout.preferredHeight: card.portrait ? 59 : 64
            Layout.alignment: Qt.AlignVCenter
            source: card.cover

            FallbackTile {
                anchors.fill: parent
                color: "#616161"
                tileSize: card.portrait ? 59 : 64
                icon: "\ue333"
            }
            marks: FavoriteBadge {
                visible: card.isFavorite
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "cardSubtitle"
                Layout.fillWidth: true
                text: card.year !== undefined && card.year !== null ? "Série • " + card.year : "Série"
                textFormat: Text.PlainText
                color: card.focused ? Qt.rgba(1, 1, 1, 0.7) : card.accent
                font.pixelSize: 13
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        MaterialIcon {
            visible: card.focused
            icon: "\ue5c8"
            size: 26
            color: "white"
        }
    }
}
