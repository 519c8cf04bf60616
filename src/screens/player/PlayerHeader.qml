import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Content-type tabs, the search field and the sort, refresh and logout actions.
Rectangle {
    id: header
    property PlayerScreenState screenState
    color: "#1A1A1A"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        TabBar {
            id: tabs
            objectName: "contentTabs"
            Layout.preferredWidth: header.width * 0.35
            Layout.fillHeight: true
            currentIndex: header.screenState.currentTab
            background: Item {}
            Material.accent: header.screenState.primaryColor

            Repeater {
                model: header.screenState.tabTitles
                TabButton {
                    required property string modelData
                    required property int index
                    objectName: "tab" + index
                    text: modelData
                    font.bold: index === header.screenState.currentTab
                    onClicked: header.screenState.selectTab(index)
                }
            }
        }

        TextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            placeholderText: "Pesquisar..."
            leftPadding: 36
            text: header.screenState.searchText
            onTextEdited: header.screenState.setSearchText(text)
            Keys.onReturnPressed: event => { event.accepted = true; header.forceActiveFocus() }
            Keys.onEnterPressed: event => { event.accepted = true; header.forceActiveFocus() }
            Material.accent: header.screenState.primaryColor

            MaterialIcon {
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                icon: "\ue8b6"
                size: 20
                color: "#9E9E9E"
            }
        }

        HeaderAction {
            objectName: "sortButton"
            tip: "A-Z"
            iconCode: header.screenState.sortAlphabetically ? "\ue053" : "\ue164"
            iconColor: header.screenState.sortAlphabetically ? header.screenState.primaryColor : "#9E9E9E"
            onClicked: header.screenState.toggleSort()
        }
        HeaderAction {
            objectName: "refreshButton"
            tip: "Atualizar"
            iconCode: "\ue5d5"
            onClicked: header.screenState.refresh()
        }
        HeaderAction {
            objectName: "logoutButton"
            tip: "Sair"
            iconCode: "\ue9ba"
            onClicked: header.screenState.logout()
        }
    }
}
