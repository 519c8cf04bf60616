import QtQuick
import QtQuick.Controls

// Audio and subtitle choice from mpv's track list; subtitles can also be switched off.
Menu {
    id: menu

    property var tracks: []

    signal audioChosen(string id)
    signal subtitleChosen(string id)

    // The instantiator owns its items: take them out of the menu without destroying them.
    function release(item) {
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i) === item) {
                menu.takeItem(i)
                return
            }
        }
    }

    function ofType(type) {
        return menu.tracks.filter((track) => track.type === type)
    }

    // The back keys of a remote close it as Escape does.
    Shortcut {
        sequences: ["Backspace", "Back"]
        enabled: menu.opened
        onActivated: menu.close()
    }

    MenuSeparator { contentItem: Label { text: "Áudio"; color: "gray" } }

    Instantiator {
        model: menu.ofType("audio")
        delegate: TrackItem {
            onTriggered: menu.audioChosen(trackId)
        }
        onObjectAdded: (index, object) => menu.insertItem(1 + index, object)
        onObjectRemoved: (index, object) => menu.release(object)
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
        delegate: TrackItem {
            onTriggered: menu.subtitleChosen(trackId)
        }
        onObjectAdded: (index, object) => menu.insertItem(menu.count, object)
        onObjectRemoved: (index, object) => menu.release(object)
    }
}
