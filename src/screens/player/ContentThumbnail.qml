import QtQuick
import Velmora

// A cover or logo cropped to fill, or the fallback tile of the item's kind when there is no
// picture or it fails to load.
Rectangle {
    id: thumb
    property string source
    property string kind
    property color tint: "transparent"
    property bool isFavoriteEntry: false

    radius: 8
    color: tint
    clip: true

    readonly property bool showPicture: source !== "" && picture.status !== Image.Error

    Image {
        id: picture
        anchors.fill: parent
        source: thumb.source
        visible: thumb.showPicture && status === Image.Ready
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.height: 128
    }

    Rectangle {
        anchors.fill: parent
        visible: !thumb.showPicture
        radius: 8
        color: thumb.kind === "special" ? "transparent" : "#424242"

        MaterialIcon {
            anchors.centerIn: parent
            size: parent.width * 0.4
            icon: thumb.kind === "channel" ? "\ue333"
                  : thumb.kind === "movie" ? "\ue02c"
                  : thumb.kind === "series" ? "\ue639"
                  : thumb.kind === "special" ? (thumb.isFavoriteEntry ? "\ue87d" : "\ue889")
                  : "\ue037"
            color: thumb.kind !== "special" ? "white" : (thumb.isFavoriteEntry ? "#EF5350" : "#42A5F5")
        }
    }
}
