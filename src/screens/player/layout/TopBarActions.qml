import QtQuick
import Velmora

// The guide grid, sort, refresh, logout and the settings page, the same in both layouts. Sort, refresh and logout
// follow the focus position of their entry of the top bar: its focus colour and the blue frame; TV
// mode opens the grid with its own key.
Row {
    id: actions
    required property PlayerScreenState screenState
    spacing: 4

    function focusedAt(index) {
        return screenState.tvFocus.area === FocusArea.TopBar && screenState.tvFocus.index === index
    }

    HeaderAction {
        objectName: "guideButton"
        tip: "Guia de programação"
        iconCode: "\ue3ec"  // grid_on
        onClicked: actions.screenState.guide.grid.open(actions.screenState.playback.contentId)
    }
    HeaderAction {
        objectName: "sortButton"
        tip: "A-Z"
        iconCode: actions.screenState.catalogue.sortAlphabetically ? "\ue053" : "\ue164"
        framed: actions.focusedAt(TopBar.Sort)
        iconColor: framed || actions.screenState.catalogue.sortAlphabetically ? actions.screenState.primaryColor : "#9E9E9E"
        onClicked: actions.screenState.catalogue.toggleSort()
    }
    HeaderAction {
        objectName: "refreshButton"
        tip: "Atualizar"
        iconCode: "\ue5d5"
        framed: actions.focusedAt(TopBar.Refresh)
        iconColor: framed ? "white" : "#9E9E9E"
        onClicked: actions.screenState.refresh()
    }
    HeaderAction {
        objectName: "addProviderButton"
        tip: "Adicionar provedor"
        iconCode: "\ue145"  // add
        onClicked: actions.screenState.addProviderRequested()
    }
    HeaderAction {
        objectName: "logoutButton"
        tip: "Sair"
        iconCode: "\ue9ba"
        framed: actions.focusedAt(TopBar.Logout)
        iconColor: framed ? "#F44336" : "#9E9E9E"
        onClicked: actions.screenState.logout()
    }
    HeaderAction {
        objectName: "settingsButton"
        tip: "Configurações"
        iconCode: "\ue8b8"  // settings
        onClicked: actions.screenState.settingsRequested()
    }
}
