import QtQuick
import QtQuick.Controls

// Shown while the saved login is being read: the theme background and one spinner.
Rectangle {
    objectName: "waitingView"
    color: "#212121"

    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
