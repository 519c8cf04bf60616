import QtQuick

// One symbol of the Material Icons font, chosen by its codepoint.
Text {
    property string icon
    property int size: 24

    FontLoader {
        id: iconFont
        source: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    }

    text: icon
    textFormat: Text.PlainText
    font.family: iconFont.name
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
