import QtQuick

// A content-type tab of the TV header: a pill, blue when selected, white-framed while it holds the
// focus position; the title is bold in either case.
Rectangle {
    id: tab

    property string title
    property bool focused: false
    property bool selected: false
    signal tapped()

    implicitWidth: titleText.implicitWidth + 32
    implicitHeight: titleText.implicitHeight + 16
    radius: 20
    color: selected ? "#2196F3" : "#424242"
    border.width: focused ? 2 : 0
    border.color: "white"

    Text {
        id: titleText
        anchors.centerIn: parent
        text: tab.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 15
        font.bold: tab.focused || tab.selected
    }

    TapHandler {
        onTapped: tab.tapped()
    }
}
