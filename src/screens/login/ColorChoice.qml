import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The tile colours to pick from, the chosen one checked; Enter, Return and Space pick the focused one.
RowLayout {
    id: choice
    property var palette: []
    property string chosen
    // Each swatch is named this and its colour's hex digits.
    property string swatchName: "colorSwatch"
    signal picked(string color)

    spacing: 8

    Label {
        text: "Cor"
        color: "#BDBDBD"
        Layout.rightMargin: 8
    }
    Repeater {
        model: choice.palette
        AbstractButton {
            id: swatch
            required property string modelData
            objectName: choice.swatchName + modelData.substring(1)
            implicitWidth: 36
            implicitHeight: 36
            activeFocusOnTab: true
            onClicked: choice.picked(modelData)
            Keys.onReturnPressed: event => { event.accepted = true; clicked() }
            Keys.onEnterPressed: event => { event.accepted = true; clicked() }

            background: Rectangle {
                radius: width / 2
                color: swatch.modelData
                border.width: swatch.activeFocus ? 3 : (choice.chosen === swatch.modelData ? 2 : 0)
                border.color: swatch.activeFocus ? "white" : "#BDBDBD"
            }
            contentItem: MaterialIcon {
                visible: choice.chosen === swatch.modelData
                icon: "\ue5ca"  // check
                color: "white"
                size: 20
            }
        }
    }
}
