import QtQuick

// The thin bar of how far the programme on air has run.
Rectangle {
    property real progress: 0
    property color fillColor: "white"

    implicitHeight: 3
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.15)

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, parent.progress))
        height: parent.height
        radius: parent.radius
        color: parent.fillColor
    }
}
