import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The information column: the player area (empty until something plays) above the title and
// description of the content in the player.
Rectangle {
    id: column
    property PlayerScreenState screenState
    property var provider
    color: "#101010"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 8
            color: "black"
            border.color: "#262626"

            Column {
                anchors.centerIn: parent
                spacing: 8
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "\ue04a"
                    size: 56
                    color: "#424242"
                }
                Label {
                    objectName: "providerName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: column.provider ? column.provider.name : ""
                    color: "#757575"
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: column.screenState.currentTitle
            color: "white"
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: column.screenState.currentDescription
            color: "#9E9E9E"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
