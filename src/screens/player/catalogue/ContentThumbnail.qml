import QtQuick
import Velmora

// A picture from a URL, cropped to fill its box, over the fallback the caller places inside. The
// fallback shows until the picture has arrived, so a missing URL, a slow server or a broken
// picture never leaves an empty box. Marks such as the favourite heart go in `marks`, above both.
Item {
    id: thumb
    objectName: "contentThumbnail"

    property string source
    property int pictureHeight: 192
    default property alias fallback: fallbackSlot.data
    property alias marks: marksSlot.data
    readonly property bool showsPicture: picture.status === Image.Ready

    Item {
        id: fallbackSlot
        anchors.fill: parent
        visible: !thumb.showsPicture
    }

    CachedPicture {
        id: picture
        anchors.fill: parent
        url: thumb.source
        visible: thumb.showsPicture
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        clip: true
        sourceSize.height: thumb.pictureHeight
    }

    Item {
        id: marksSlot
        anchors.fill: parent
    }
}
