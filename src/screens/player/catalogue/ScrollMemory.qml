import QtQuick

// Keeps a list's scroll offset per storage key. The screen resets the list's model before the key
// changes, so the offset is saved just before the reset under the key then shown, and restored
// when the new key arrives.
QtObject {
    id: memory

    required property ListView view
    property string storageKey

    property var offsets: ({})
    property string shownKey
    Component.onCompleted: shownKey = storageKey

    onStorageKeyChanged: {
        shownKey = storageKey
        view.forceLayout()  // the new rows' extent, so the offset is not clamped to a stale one
        const wanted = offsets[shownKey] || 0
        view.contentY = view.originY + Math.max(0, Math.min(wanted, view.contentHeight - view.height))
    }

    readonly property Connections resets: Connections {
        target: memory.view.model
        function onModelAboutToBeReset() { memory.offsets[memory.shownKey] = memory.view.contentY - memory.view.originY }
    }
}
