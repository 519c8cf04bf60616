import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// One category chip of the portrait layout: a pill with a spinner while its content loads, the
// label and the item count. Focused (TV): the provider's colour at 80 % with a white border;
// selected: the provider's colour; otherwise dark grey.
Rectangle {
    id: chip
    property string label
    property int count
    property bool isLoading: false
    property bool selected: false
    property bool focused: false
    property color accent
    signal tapped()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: 34
    radius: height / 2
    color: focused ? Qt.rgba(accent.r, accent.g, accent.b, 0.8) : selected ? accent : "#333333"
    border.width: focused ? 2 : 0
    border.color: "white"

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        BusyIndicator {
            objectName: "chipSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.isLoading
            running: chip.isLoading
            width: 18
            height: 18
            padding: 0
            Material.accent: "white"
        }
        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
            font.bold: chip.focused
        }
        CountBadge {
            anchors.verticalCenter: parent.verticalCenter
            count: chip.count
            onFocused: chip.focused
        }
    }

    TapHandler {
        onTapped: chip.tapped()
    }
}
