import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Stand-in for the main screen until it lands: names the provider and offers logout.
FocusScope {
    id: screen
    objectName: "playerScreen"

    property var provider
    signal logoutRequested()

    Rectangle {
        anchors.fill: parent
        color: "#212121"
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 24

        Label {
            objectName: "providerName"
            Layout.alignment: Qt.AlignHCenter
            text: screen.provider ? screen.provider.name : ""
            color: "white"
            font.pixelSize: 28
            font.bold: true
        }

        FocusButton {
            objectName: "logoutButton"
            Layout.alignment: Qt.AlignHCenter
            focus: true
            label: "Sair"
            iconCode: "\ue9ba"
            onClicked: screen.logoutRequested()
        }
    }
}
