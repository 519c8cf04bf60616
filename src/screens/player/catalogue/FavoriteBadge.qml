import QtQuick
import Velmora

// The small red heart at the top right corner of a thumbnail.
Rectangle {
    objectName: "favoriteBadge"
    anchors { top: parent.top; right: parent.right; margins: 2 }
    width: 18
    height: 18
    radius: 9
    color: "#B3000000"

    MaterialIcon {
        anchors.centerIn: parent
        icon: "\ue87d"
        size: 12
        color: "#F44336"
    }
}
