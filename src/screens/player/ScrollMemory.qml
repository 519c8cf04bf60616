import QtQuick

// Keeps a list's scroll offset per storage key. The owner's model is reset before the key changes,
// so the offset is saved just before the reset under the key then shown, and restored once the new
// key has arrived.
Connections {
    id: memory

    required property Flickable view
    property string storageKey

    property var offsets: ({})
    property string shownKey
    Component.onCompleted: shownKey = storageKey

    function restore() {
        if (shownKey === storageKey)
            return
        shownKey = storageKey
        const wanted = offsets[shownKey] || 0
        view.contentY = view.originY + Math.max(0, Math.min(wanted, view.contentHeight - view.height))
    }

    function onModelAboutToBeReset() { offsets[shownKey] = view.contentY - view.originY }
    function onModelReset() { Qt.callLater(memory.restore) }
}
