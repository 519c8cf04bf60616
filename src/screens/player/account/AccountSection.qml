import QtQuick
import QtQuick.Layouts
import Velmora

// The account an Xtream provider reports with the login: its status, expiry date and connections,
// one line each and only for what the provider said. Hidden when it said nothing, as for an M3U
// playlist, which has no account.
ColumnLayout {
    id: section

    property accountDetails details

    visible: details.present
    spacing: 6

    Text {
        text: "Conta"
        color: "#ffffff"
        font.bold: true
        font.pixelSize: 16
    }

    Repeater {
        model: [
            { label: "Status", value: section.details.statusText },
            { label: "Expira em", value: section.details.expiryText },
            { label: "Conexões", value: section.details.connectionsText }
        ]
        delegate: RowLayout {
            required property var modelData

            objectName: "accountLine"
            visible: modelData.value !== ""
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.preferredWidth: 90
                text: modelData.label
                textFormat: Text.PlainText
                color: "#9e9e9e"
                font.pixelSize: 14
            }
            Text {
                objectName: "accountValue"
                Layout.fillWidth: true
                text: modelData.value
                textFormat: Text.PlainText
                color: "#e0e0e0"
                elide: Text.ElideRight
                font.pixelSize: 14
            }
        }
    }
}
