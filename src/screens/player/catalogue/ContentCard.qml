import QtQuick
import QtQuick.Layouts
import Velmora

// Card of a channel, a movie or any other catalogue item: thumbnail, name, description, and for a
// channel its number (its place in the list, the number typed to zap to it) and guide line. Landscape marks a stored favourite with a pink heart at the end; portrait
// a small red heart on the thumbnail.
ContentCardFrame {
    id: card

    required property EpgGuide guide
    required property PlaybackFlow playback
    property bool portrait: false
    property string kind
    property string contentId
    property string contentType
    property string name
    property string description
    property bool hasDescription: false
    property string cover
    property bool isFavorite: false
    property bool isFavoriteById: false
    property int number: 0

    readonly property bool poster: contentType === "movie" || contentType === "series"

    framed: !portrait

    RowLayout {
        anchors.fill: parent
        spacing: 12

        ContentThumbnail {
            Layout.preferredWidth: card.portrait ? (card.poster ? 55 : 85) : (card.poster ? 50 : 70)
            Layout.preferredHeight: card.portrait ? 59 : 64
            Layout.alignment: Qt.AlignVCenter
            source: card.cover

            FallbackTile {
                anchors.fill: parent
                tileSize: card.portrait ? 59 : 64
                icon: card.kind === "channel" ? "\ue333" : card.kind === "movie" ? "\ue02c"
                      : card.kind === "series" ? "\ue639" : "\ue037"
            }
            marks: FavoriteBadge {
                visible: card.portrait && card.isFavorite
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "channelNumber"
                    visible: card.kind === "channel"
                    text: card.number
                    textFormat: Text.PlainText
                    color: card.accent
                    font.pixelSize: 16
                    font.bold: true
                }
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
            }
            Text {
                objectName: "cardDescription"
                Layout.fillWidth: true
                visible: card.hasDescription
                text: card.description
                color: "#9E9E9E"
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Loader {
                Layout.fillWidth: true
                active: card.kind === "channel"
                visible: active
                sourceComponent: ChannelEpgLine {
                    objectName: "guideLine"
                    guide: card.guide
                    channelId: card.contentId
                    channelName: card.name
                    currentTitle: card.playback.title
                    primaryColor: card.accent
                }
            }
        }

        MaterialIcon {
            objectName: "favoriteMark"
            visible: !card.portrait && card.isFavoriteById
            icon: "\ue87d"
            size: 22
            color: "#F06292"
        }
        MaterialIcon {
            visible: card.focused
            icon: "\ue038"
            size: 28
            color: "white"
        }
    }
}
