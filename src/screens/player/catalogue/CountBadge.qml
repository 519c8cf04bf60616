import QtQuick

// A small rounded badge with an item count: grey with light-grey digits, or white at 20 % with white
// digits on a focused chip. A count that is not known (negative) shows no badge rather than a 0.
Rectangle {
    property int count
    property bool onFocused: false

    visible: count >= 0
    width: visible ? Math.max(26, digits.implicitWidth + 12) : 0
    height: 20
    radius: 10
    color: onFocused ? Qt.rgba(1, 1, 1, 0.2) : "#4A4A4A"

    Text {
        id: digits
        objectName: "countText"
        anchors.centerIn: parent
        text: parent.count
        textFormat: Text.PlainText
        color: parent.onFocused ? "white" : "#E0E0E0"
        font.pixelSize: 11
        font.bold: true
    }
}
