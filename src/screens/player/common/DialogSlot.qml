import QtQuick

// Holds a dialog of the screen only from when it is first wanted until it has closed, so a screen
// the user only browses carries none of its dialogs. The dialog opens itself when it is built wanted.
Loader {
    id: slot
    // True while the dialog should show.
    property bool wanted

    anchors.fill: parent
    active: false
    onWantedChanged: if (wanted) active = true

    Connections {
        target: slot.item
        // Let go after the closing has run its course: the dialog is still inside its own signal.
        function onClosed() {
            Qt.callLater(() => {
                if (!slot.wanted)
                    slot.active = false
            })
        }
    }
}
