import QtQuick
import QtQuick.Controls

// A small label over the picture that says what the player just did.
Rectangle {
    property alias text: label.text

    width: label.implicitWidth + 20
    height: label.implicitHeight + 10
    radius: 6
    color: "#B0000000"

    Label {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 15
        font.bold: true
        textFormat: Text.PlainText
    }
}
