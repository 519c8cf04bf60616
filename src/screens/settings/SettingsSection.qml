import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One titled group of the settings page; its rows go in as children.
ColumnLayout {
    id: section
    property string title
    default property alias rows: body.data

    Layout.fillWidth: true
    spacing: 8

    Label {
        text: section.title
        textFormat: Text.PlainText
        color: "#2196F3"
        font.bold: true
        font.pixelSize: 15
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        Layout.leftMargin: 8
        spacing: 12
    }
}
