import QtQuick
import QtQuick.Layouts
import Velmora

// The stacked layout of tall windows: the player (35 % of the height) with its guide summary and
// action bar while something plays, the search row, the category chips, the loading rows and the
// content list.
ColumnLayout {
    id: layout
    required property PlayerScreenState screenState
    property real screenHeight: height

    readonly property bool playing: screenState.playback.videoUrl !== ""
    readonly property Item playerSlot: playerBox.playerSlot

    spacing: 0

    PortraitPlayerBox {
        id: playerBox
        Layout.fillWidth: true
        Layout.preferredHeight: layout.screenHeight * 0.35
        visible: layout.playing
        screenState: layout.screenState
    }
    EpgPanel {
        id: portraitEpg
        objectName: "portraitEpg"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        // The panel is for live channels only; a movie or an episode keeps the whole player.
        visible: layout.playing && portraitEpg.live
        guide: layout.screenState.guide
        contentId: layout.screenState.selectedContentView.id || ""
        contentName: layout.screenState.selectedContentView.name || ""
        contentType: layout.screenState.selectedContentView.type || ""
        primaryColor: layout.screenState.primaryColor
        landscape: false
    }
    PortraitActionBar {
        objectName: "portraitActionBar"
        visible: layout.playing && screenState.actions.hasSelectedItem
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        actions: layout.screenState.actions
        playback: layout.screenState.playback
    }

    RowLayout {
        objectName: "portraitSearchRow"
        Layout.fillWidth: true
        Layout.margins: 8
        spacing: 4

        SearchField {
            objectName: "portraitSearchField"
            Layout.fillWidth: true
            screenState: layout.screenState
            clearable: true
        }
        TopBarActions {
            screenState: layout.screenState
        }
    }

    CategoryChipRow {
        Layout.fillWidth: true
        Layout.preferredHeight: 45
        visible: layout.screenState.catalogue.hasCategories
        catalogue: layout.screenState.catalogue
        tvFocus: layout.screenState.tvFocus
        accent: layout.screenState.primaryColor
    }

    LoadingRow {
        objectName: "contentLoadingRow"
        Layout.fillWidth: true
        visible: layout.screenState.catalogue.isLoadingContent
        text: "Carregando conteúdo..."
        accent: layout.screenState.primaryColor
    }
    LoadingRow {
        objectName: "videoLoadingRow"
        Layout.fillWidth: true
        visible: layout.screenState.playback.isPreparing
        text: "Preparando vídeo..."
        accent: layout.screenState.primaryColor
        color: "#CC000000"
    }

    ContentList {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        screenState: layout.screenState
        portrait: true
        storageKey: layout.screenState.catalogue.portraitContentListKey
    }
}
