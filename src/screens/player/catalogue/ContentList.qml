import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The current content list as lazily built cards, or its empty state. The list keeps its scroll
// offset per storage key (category and type), so coming back to a category shows where it was.
Item {
    id: root

    required property PlayerScreenState screenState
    property bool portrait: false
    property string storageKey
    property alias listView: list

    // True while a dialog or sheet is on screen or still fading out: a click that closes one must
    // not also act on the card under the pointer. The screen's dialogs are all modal, so the
    // overlay then holds their dimmer over the whole window; a tool tip is a popup too, but one a
    // button keeps showing while it believes the pointer is over it (still so after a dialog that
    // opened from it closes by a key), and it must not swallow the click.
    function dialogOnScreen() {
        const overlay = Overlay.overlay
        const shown = overlay ? overlay.children : []
        for (let i = 0; i < shown.length; ++i) {
            if (shown[i].visible && shown[i].width >= overlay.width && shown[i].height >= overlay.height)
                return true
        }
        return false
    }

    ListView {
        id: list
        objectName: root.portrait ? "portraitContentList" : "contentList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        cacheBuffer: 400
        bottomMargin: root.portrait ? 8 : 0
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.screenState.catalogue.contentModel
        ScrollBar.vertical: ScrollBar {}

        ScrollMemory {
            view: list
            storageKey: root.storageKey
        }

        // The TV navigation scrolls the landscape list only.
        TvScrolledList {
            view: list
            tvFocus: root.screenState.tvFocus
            list: TvFocus.Content
            enabled: !root.portrait
        }

        delegate: ContentEntry {
            tvFocus: root.screenState.tvFocus
            guide: root.screenState.guide
            playback: root.screenState.playback
            accent: root.screenState.primaryColor
            portrait: root.portrait
            onTapped: row => { if (!root.dialogOnScreen()) root.screenState.handleItemTap(row) }
            onLongPressed: row => { if (!root.dialogOnScreen()) root.screenState.actions.showItemMenu(row) }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16
        visible: list.count === 0 && !root.screenState.catalogue.isLoadingContent

        ContentEmptyState {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.screenState.catalogue.emptyStateMessage
        }
        Button {
            objectName: "clearSearchButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.portrait && root.screenState.catalogue.searchQuery !== ""
            text: "Limpar pesquisa"
            font.capitalization: Font.MixedCase
            flat: true
            Material.foreground: root.screenState.primaryColor
            onClicked: root.screenState.catalogue.setSearchText("")
        }
    }
}
