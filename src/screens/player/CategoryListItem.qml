import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One entry of the category list: label, item count and a spinner while it loads.
ItemDelegate {
    id: entry
    required property int index
    required property string label
    required property int count
    required property bool isLoading
    required property bool isSelected
    property color accent

    height: 45
    padding: 0

    background: Rectangle {
        color: entry.isSelected ? Qt.rgba(entry.accent.r, entry.accent.g, entry.accent.b, 0.3)
                                : (entry.hovered ? "#1E1E1E" : "transparent")
        Rectangle {
            visible: entry.isSelected
            width: 3
            height: parent.height
            color: "white"
        }
    }

    contentItem: Item {
        Label {
            anchors { left: parent.left; leftMargin: 14; right: badge.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            text: entry.label
            elide: Text.ElideRight
            color: entry.isSelected ? "white" : "#BDBDBD"
            font.bold: entry.isSelected
        }
        BusyIndicator {
            anchors { right: badge.left; verticalCenter: parent.verticalCenter }
            visible: entry.isLoading
            running: entry.isLoading
            width: 22
            height: 22
            Material.accent: "white"
        }
        Rectangle {
            id: badge
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: Math.max(26, countLabel.implicitWidth + 12)
            height: 20
            radius: 10
            color: "#424242"
            Label {
                id: countLabel
                anchors.centerIn: parent
                text: entry.count
                color: "#E0E0E0"
                font.pixelSize: 11
            }
        }
    }
}
