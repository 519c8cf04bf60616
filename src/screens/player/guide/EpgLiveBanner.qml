import QtQuick
import QtQuick.Layouts

// Shown where there is no guide: a live TV icon, "AO VIVO" and a name on one line.
RowLayout {
    property string name
    property color primaryColor: "#2196F3"
    property int fontSize: 13

    spacing: 6

    GuideIcon {
        glyph: "\ue639"
        size: fontSize + 3
        color: primaryColor
    }
    Text {
        text: "AO VIVO"
        color: primaryColor
        font.bold: true
        font.pixelSize: fontSize
    }
    Text {
        Layout.fillWidth: true
        text: name
        textFormat: Text.PlainText
        color: "#e0e0e0"
        elide: Text.ElideRight
        font.pixelSize: fontSize
    }
}
