import QtQuick
import QtQuick.Controls
import Velmora

// One entry of the content list: thumbnail, name, subtitle and the favourite heart. Series show
// "Série • {year}"; favourite and continue-watching entries show their stored type.
ItemDelegate {
    id: card
    required property int index
    required property string name
    required property string description
    required property bool hasDescription
    required property string cover
    required property string kind
    required property string contentType
    required property bool isFavorite
    required property bool isEpisode
    required property var year
    property color accent
    signal favoriteToggled()

    readonly property bool special: kind === "special"

    height: 76
    padding: 6

    background: Rectangle {
        radius: 8
        color: card.hovered ? "#2A2A2A" : "#222222"
    }

    contentItem: Item {
        ContentThumbnail {
            id: thumb
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 64
            height: 64
            source: card.cover
            kind: card.kind
            tint: !card.special ? "transparent"
                  : card.isFavorite ? Qt.rgba(1, 0, 0, 0.3)
                  : card.isEpisode ? Qt.rgba(0.5, 0, 0.5, 0.3) : Qt.rgba(0, 0, 1, 0.3)
            isFavoriteEntry: card.special && card.isFavorite
        }

        Column {
            anchors { left: thumb.right; leftMargin: 12; right: heart.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4

            Label {
                width: parent.width
                text: card.special && card.name === "" ? "Sem nome" : card.name
                color: "white"
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                visible: text !== ""
                text: card.special ? (card.contentType !== "" ? card.contentType : "Conteúdo")
                      : card.kind === "series" ? (card.year ? "Série • " + card.year : "Série")
                      : (card.hasDescription ? card.description : "")
                color: card.kind === "series" ? card.accent : "#9E9E9E"
                font.bold: card.kind === "series"
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        ToolButton {
            id: heart
            objectName: "favoriteButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 40
            onClicked: card.favoriteToggled()
            contentItem: MaterialIcon {
                icon: card.isFavorite ? "\ue87d" : "\ue87e"
                color: card.isFavorite ? "#EC407A" : "#616161"
                size: 22
            }
        }
    }
}
