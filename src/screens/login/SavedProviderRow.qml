import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One saved provider on the login screen: its tile (a click opens it, or selects it for the login
// when it was left with "Sair") and "Remover".
RowLayout {
    id: row
    required property string key
    required property string name
    required property color accentColor
    required property bool loggedIn
    signal opened()
    signal removeRequested()

    spacing: 8

    FocusButton {
        objectName: "savedProvider_" + row.key
        Layout.fillWidth: true
        buttonColor: row.accentColor
        label: row.loggedIn ? row.name : row.name + " (sem sessão)"
        iconCode: "\ue333"
        onClicked: row.opened()
    }
    FocusButton {
        objectName: "removeProvider_" + row.key
        buttonColor: "#616161"
        label: "Remover"
        onClicked: row.removeRequested()
    }
}
