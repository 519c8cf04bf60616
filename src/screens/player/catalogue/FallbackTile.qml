import QtQuick
import Velmora

// The tile that stands in for a missing picture: a dark grey rounded square with a white icon at
// 40 % of the tile's size.
Rectangle {
    property string icon
    property real tileSize: height

    radius: 8
    color: "#3A3A3A"

    MaterialIcon {
        anchors.centerIn: parent
        icon: parent.icon
        size: Math.round(parent.tileSize * 0.4)
        color: "white"
    }
}
