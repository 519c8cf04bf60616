import QtQuick
import QtQuick.Controls

// A transient message at the bottom of the screen, hidden again after its time.
Rectangle {
    id: bar
    objectName: "messageBar"
    property alias text: label.text

    function show(message, background, durationMs) {
        label.text = message
        bar.color = background
        hideTimer.interval = durationMs
        hideTimer.restart()
        bar.visible = true
    }

    visible: false
    radius: 6
    width: label.implicitWidth + 40
    height: label.implicitHeight + 24

    Label {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 15
    }

    Timer {
        id: hideTimer
        onTriggered: bar.visible = false
    }
}
