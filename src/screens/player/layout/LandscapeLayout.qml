import QtQuick
import Velmora

// Header above three columns: categories (20 %), content list (30 %) and information (the rest),
// each marked while its focus area holds the focus position.
Item {
    id: layout
    property PlayerScreenState screenState
    property var provider
    property var savedProviders
    readonly property Item playerSlot: information.playerSlot
    readonly property Item searchField: header.searchField
    signal searchSubmitted()

    function openProviderMenu() { header.openProviderMenu() }

    PlayerHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 45
        screenState: layout.screenState
        provider: layout.provider
        savedProviders: layout.savedProviders
        onSearchSubmitted: layout.searchSubmitted()
    }

    Row {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        AreaIndicator {
            objectName: "categoriesArea"
            width: layout.width * 0.2
            height: parent.height
            label: "Categorias"
            focused: layout.screenState.tvFocus.area === FocusArea.Categories
            CategoryColumn {
                anchors.fill: parent
                catalogue: layout.screenState.catalogue
                tvFocus: layout.screenState.tvFocus
                accent: layout.screenState.primaryColor
            }
        }
        AreaIndicator {
            objectName: "listArea"
            width: layout.width * 0.3
            height: parent.height
            label: "Lista"
            focused: layout.screenState.tvFocus.area === FocusArea.Content
            ContentColumn {
                anchors.fill: parent
                screenState: layout.screenState
            }
        }
        AreaIndicator {
            objectName: "informationArea"
            width: layout.width - layout.width * 0.2 - layout.width * 0.3
            height: parent.height
            label: "Informações"
            focused: layout.screenState.tvFocus.area === FocusArea.Player
            InformationColumn {
                id: information
                anchors.fill: parent
                screenState: layout.screenState
            }
        }
    }
}
