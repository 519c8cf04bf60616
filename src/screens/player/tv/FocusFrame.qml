import QtQuick

// TV focus frame: laid over the framed control (anchors.fill: parent) and shown while it holds the
// focus position. Blue unless the caller names another colour.
Rectangle {
    property bool focused: false
    property color frameColor: "#2196F3"

    anchors.fill: parent
    visible: focused
    color: "transparent"
    radius: 4
    border.width: 2
    border.color: frameColor
}
