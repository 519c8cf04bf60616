import QtQuick

// Marks the column that holds the focus area: a blue frame around the whole region and a small
// label strip at its top left, drawn over the region's content.
Item {
    id: area

    property string label
    property bool focused: false
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }

    FocusFrame {
        objectName: "areaFrame"
        focused: area.focused
    }

    Rectangle {
        objectName: "areaLabel"
        visible: area.focused
        color: "#2196F3"
        radius: 4
        width: caption.implicitWidth + 12
        height: caption.implicitHeight + 4

        Text {
            id: caption
            anchors.centerIn: parent
            text: area.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10
        }
    }
}
