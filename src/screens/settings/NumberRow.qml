import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A whole-number setting: Up and Down (or the buttons) change it by a step; each change is kept.
RowLayout {
    id: row
    property string label
    property string unit
    property alias value: box.value
    property alias from: box.from
    property alias to: box.to
    property alias stepSize: box.stepSize
    signal edited(int value)

    Layout.fillWidth: true
    spacing: 12

    Label {
        Layout.fillWidth: true
        text: row.label
        textFormat: Text.PlainText
        color: "white"
        wrapMode: Text.Wrap
    }
    SpinBox {
        id: box
        objectName: row.objectName + "Box"
        activeFocusOnTab: true
        editable: false
        onValueModified: row.edited(value)
        textFromValue: (number, locale) => number + " " + row.unit
        Rectangle {
            anchors.fill: parent
            visible: parent.activeFocus
            color: "transparent"
            radius: 4
            border.width: 2
            border.color: "white"
        }
    }
}
