import QtQuick
import QtQuick.Controls

// Audio and subtitle choice from mpv's track list; subtitles can also be switched off.
Menu {
    id: menu

    property var tracks: []

    signal audioChosen(string id)
    signal subtitleChosen(string id)

    function label(track) {
        const parts = [track.title, track.lang].filter((part) => part !== undefined && part !== "")
        return parts.length > 0 ? parts.join(" · ") : "Faixa " + track.id
    }

    function ofType(type) {
        return menu.tracks.filter((track) => track.type === type)
    }

    MenuSeparator { contentItem: Label { text: "Áudio"; color: "gray" } }

    Instantiator {
        model: menu.ofType("audio")
        delegate: MenuItem {
            text: menu.label(modelData)
            checkable: true
            checked: modelData.selected === true
            onTriggered: menu.audioChosen(String(modelData.id))
        }
        onObjectAdded: (index, object) => menu.insertItem(1 + index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }

    MenuSeparator { contentItem: Label { text: "Legendas"; color: "gray" } }

    MenuItem {
        text: "Desativadas"
        checkable: true
        checked: !menu.ofType("sub").some((track) => track.selected === true)
        onTriggered: menu.subtitleChosen("no")
    }

    Instantiator {
        model: menu.ofType("sub")
        delegate: MenuItem {
            text: menu.label(modelData)
            checkable: true
            checked: modelData.selected === true
            onTriggered: menu.subtitleChosen(String(modelData.id))
        }
        onObjectAdded: (index, object) => menu.insertItem(menu.count, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
