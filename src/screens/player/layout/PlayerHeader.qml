import QtQuick
import QtQuick.Layouts
import Velmora

// The landscape header, 45 high: the provider's logo and name, the content-type tabs in 35 % of the
// width, the search field in the free width, then sort, refresh, logout and the settings gear. Every
// control shows its TV focus mark from the focus position (top bar area: tabs 0 to 2, search 3,
// actions 4 to 6), in TV mode and outside it alike.
Rectangle {
    id: header
    property PlayerScreenState screenState
    property var provider
    property var savedProviders
    readonly property Item searchField: search
    // Enter in the search field hands the keyboard focus here (the screen's focus node).
    signal searchSubmitted()

    function openProviderMenu() { badge.openMenu() }

    color: "#1A1A1A"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        ProviderBadge {
            id: badge
            Layout.alignment: Qt.AlignVCenter
            provider: header.provider
            savedProviders: header.savedProviders
            onProviderChosen: key => header.screenState.switchProvider(key)
            onLogoutChosen: header.screenState.logout()
            onAddChosen: header.screenState.addProviderRequested()
            onDirectoryChosen: header.screenState.chooseFromDirectory()
        }

        Row {
            objectName: "contentTabs"
            Layout.preferredWidth: header.width * 0.35
            Layout.alignment: Qt.AlignVCenter
            spacing: 8

            Repeater {
                model: header.screenState.catalogue.tabTitles
                FocusTab {
                    required property string modelData
                    required property int index
                    objectName: "tab" + index
                    title: modelData
                    selected: index === header.screenState.catalogue.currentTab
                    focused: header.screenState.tvFocus.area === FocusArea.TopBar && header.screenState.tvFocus.index === index
                    onTapped: header.screenState.selectTab(index)
                }
            }
        }

        SearchField {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            screenState: header.screenState
            framed: header.screenState.tvFocus.area === FocusArea.TopBar && header.screenState.tvFocus.index === TopBar.Search
            Keys.onReturnPressed: event => submit(event)
            Keys.onEnterPressed: event => submit(event)

            // Consumed here, so the key that moves the focus acts nowhere else.
            function submit(event) {
                event.accepted = true
                focus = false
                header.searchSubmitted()
            }
        }

        TopBarActions {
            Layout.alignment: Qt.AlignVCenter
            screenState: header.screenState
        }
    }
}
