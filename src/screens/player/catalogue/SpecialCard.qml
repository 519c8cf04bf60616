import QtQuick
import QtQuick.Layouts
import Velmora

// Card of a favourites or continue-watching entry. The thumbnail box is tinted by the entry's kind
// (favourite red, episode purple, other blue). Landscape names the stored type under the title;
// portrait shows the description and ends with an icon of the type.
ContentCardFrame {
    id: card

    property bool portrait: false
    property string name
    property string description
    property string cover
    property string entryType
    property bool isFavorite: false
    property bool isEpisode: false

    framed: !portrait
    longPressEnabled: !portrait

    RowLayout {
        anchors.fill: parent
        spacing: 12

        Rectangle {
            objectName: "specialTint"
            Layout.preferredWidth: 55
            Layout.preferredHeight: card.portrait ? 59 : 55
            Layout.alignment: Qt.AlignVCenter
            radius: 8
            color: card.isFavorite ? Qt.rgba(1, 0, 0, 0.3)
                                   : card.isEpisode ? Qt.rgba(0.61, 0.15, 0.69, 0.3) : Qt.rgba(0.13, 0.59, 0.95, 0.3)

            ContentThumbnail {
                anchors.fill: parent
                source: card.cover

                MaterialIcon {
                    anchors.centerIn: parent
                    icon: card.isFavorite ? "\ue87d" : "\ue889"
                    size: 26
                    color: card.isFavorite ? "#F44336" : "#42A5F5"
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.name === "" && !card.portrait ? "Sem nome" : card.name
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
                visible: text !== ""
                // An episode tells its season, number and title; other entries their stored type.
                text: card.portrait || (card.isEpisode && card.description !== "") ? card.description
                      : (card.entryType !== "" ? card.entryType : "Conteúdo")
                color: card.isEpisode ? "#CE93D8" : "#9E9E9E"
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }

        MaterialIcon {
            visible: card.portrait
            icon: card.entryType === "live" ? "\ue639" : card.entryType === "movie" ? "\ue02c"
                  : card.entryType === "series" ? "\ue333" : "\ue037"
            size: 24
            color: card.focused ? "white" : "#9E9E9E"
        }
    }
}
