import QtQuick

// One glyph of the Material Icons font, chosen by its codepoint ("\ue639" is live TV).
Text {
    property string glyph
    property int size: 18

    FontLoader {
        id: iconFont
        source: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    }

    text: glyph
    textFormat: Text.PlainText
    font.family: iconFont.name
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
