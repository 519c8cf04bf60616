import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// One entry of the category list, 45 high: focused (TV) ground in the provider's colour at 50 % with
// the blue frame; selected ground at 30 % with a white bar on the left; its item count and a spinner
// while its content loads.
ItemDelegate {
    id: entry
    required property int index
    required property string label
    required property int count
    required property bool isLoading
    required property bool isSelected
    property color accent
    property bool focused: false

    readonly property bool emphasized: focused || isSelected

    height: 45
    padding: 0
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        objectName: "categoryBackground"
        color: entry.focused ? Qt.rgba(entry.accent.r, entry.accent.g, entry.accent.b, 0.5)
               : entry.isSelected ? Qt.rgba(entry.accent.r, entry.accent.g, entry.accent.b, 0.3)
               : (entry.hovered ? "#1E1E1E" : "transparent")
        Rectangle {
            objectName: "selectedBar"
            visible: entry.isSelected && !entry.focused
            width: 3
            height: parent.height
            color: "white"
        }
        FocusFrame {
            focused: entry.focused
        }
    }

    contentItem: Item {
        Label {
            objectName: "categoryLabel"
            anchors { left: parent.left; leftMargin: 14; right: spinner.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            text: entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: entry.emphasized ? "white" : "#BDBDBD"
            font.bold: entry.emphasized
            font.pixelSize: 15
        }
        BusyIndicator {
            id: spinner
            anchors { right: badge.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            visible: entry.isLoading
            running: entry.isLoading
            width: visible ? 22 : 0
            height: 22
            Material.accent: "white"
        }
        CountBadge {
            id: badge
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            count: entry.count
        }
    }
}
