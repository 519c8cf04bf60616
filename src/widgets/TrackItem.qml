import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One audio or subtitle track of mpv's track list in the track menu.
MenuItem {
    id: item
    required property var modelData
    readonly property string trackId: String(modelData.id)

    text: [modelData.title, modelData.lang].filter((part) => part !== undefined && part !== "").join(" · ")
          || "Faixa " + trackId
    checkable: true
    checked: modelData.selected === true

    // Track titles come from the stream: shown as written, never read as markup as the style's
    // own label would. Beside the check mark, as there.
    contentItem: Text {
        leftPadding: item.indicator.width + item.spacing
        text: item.text
        textFormat: Text.PlainText
        font: item.font
        color: item.enabled ? item.Material.foreground : item.Material.hintTextColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
