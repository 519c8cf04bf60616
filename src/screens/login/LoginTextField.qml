import QtQuick
import QtQuick.Controls
import Velmora

// A filled text field with a leading symbol and a label that stays visible. The focus shows as a
// blue two-pixel frame with a blue label and symbol. Enter and Return emit submitted and are
// consumed here, so one key press never also reaches the next control.
TextField {
    id: field

    property string label
    property string iconCode
    signal submitted()

    readonly property color cueColor: activeFocus ? "#2196F3" : "#BDBDBD"

    implicitHeight: 60
    leftPadding: 52
    topPadding: 26
    bottomPadding: 8
    color: "white"
    activeFocusOnTab: true
    selectByMouse: true

    Keys.onReturnPressed: event => submit(event)
    Keys.onEnterPressed: event => submit(event)

    function submit(event) {
        event.accepted = true
        field.submitted()
    }

    background: Rectangle {
        color: "#424242"
        radius: 4
        border.width: field.activeFocus ? 2 : 0
        border.color: "#2196F3"
    }

    MaterialIcon {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        icon: field.iconCode
        color: field.cueColor
    }

    Label {
        x: field.leftPadding
        y: 6
        text: field.label
        textFormat: Text.PlainText
        color: field.cueColor
        font.pixelSize: 12
    }
}
