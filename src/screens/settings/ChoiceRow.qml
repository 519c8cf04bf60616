import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A setting with a few named values: one button per value, the chosen one filled. Enter, Return and
// Space choose the focused one; the arrows move between them with the page.
ColumnLayout {
    id: row
    property string label
    property string note
    property var options: []
    property int current: 0
    signal chosen(int index)

    Layout.fillWidth: true
    spacing: 4

    Label {
        text: row.label
        textFormat: Text.PlainText
        color: "white"
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: row.options
            Button {
                required property string modelData
                required property int index
                objectName: row.objectName + "Option" + index
                text: modelData
                // Not "checked": the style would paint it in the pale accent of the dark theme.
                readonly property bool chosen: index === row.current
                activeFocusOnTab: true
                Material.background: chosen ? Material.color(Material.Blue) : "#424242"
                Material.elevation: activeFocus ? 6 : 1
                onClicked: row.chosen(index)
                Keys.onReturnPressed: event => { event.accepted = true; clicked() }
                Keys.onEnterPressed: event => { event.accepted = true; clicked() }
                contentItem: Label {
                    text: parent.text
                    textFormat: Text.PlainText
                    color: "white"
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Rectangle {
                    anchors.fill: parent.background
                    visible: parent.activeFocus
                    color: "transparent"
                    radius: 4
                    border.width: 2
                    border.color: "white"
                }
            }
        }
    }
    Label {
        visible: row.note !== ""
        Layout.fillWidth: true
        text: row.note
        textFormat: Text.PlainText
        color: "#9E9E9E"
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
