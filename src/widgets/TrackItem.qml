import QtQuick
import QtQuick.Controls

// One audio or subtitle track of mpv's track list in the track menu.
MenuItem {
    required property var modelData
    readonly property string trackId: String(modelData.id)

    text: [modelData.title, modelData.lang].filter((part) => part !== undefined && part !== "").join(" · ")
          || "Faixa " + trackId
    checkable: true
    checked: modelData.selected === true
}
