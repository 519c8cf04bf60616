import QtQuick
import Velmora

// Sort, refresh and logout, the same in both layouts. Each follows the focus position of the top
// bar (area 0, indices 4 to 6): its focus colour and the blue frame.
Row {
    id: actions
    required property PlayerScreenState screenState
    spacing: 4

    function focusedAt(index) {
        return screenState.focusArea === 0 && screenState.focusIndex === index
    }

    HeaderAction {
        objectName: "sortButton"
        tip: "A-Z"
        iconCode: actions.screenState.sortAlphabetically ? "\ue053" : "\ue164"
        framed: actions.focusedAt(4)
        iconColor: framed || actions.screenState.sortAlphabetically ? actions.screenState.primaryColor : "#9E9E9E"
        onClicked: actions.screenState.toggleSort()
    }
    HeaderAction {
        objectName: "refreshButton"
        tip: "Atualizar"
        iconCode: "\ue5d5"
        framed: actions.focusedAt(5)
        iconColor: framed ? "white" : "#9E9E9E"
        onClicked: actions.screenState.refresh()
    }
    HeaderAction {
        objectName: "logoutButton"
        tip: "Sair"
        iconCode: "\ue9ba"
        framed: actions.focusedAt(6)
        iconColor: framed ? "#F44336" : "#9E9E9E"
        onClicked: actions.screenState.logout()
    }
}
