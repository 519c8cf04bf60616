import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Start-up loading view: a spinner in the provider's colour above "Carregando...".
Item {
    property color accent

    Column {
        anchors.centerIn: parent
        spacing: 16

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            Material.accent: accent
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Carregando..."
            color: "white"
            font.pixelSize: 18
        }
    }
}
