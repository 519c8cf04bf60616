import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The app bar of the portrait layout outside TV mode, in the provider's colour: logo (or a TV icon
// when the provider has none) and name, above the content-type tabs. A click on the title opens
// the provider switcher.
Rectangle {
    id: bar
    required property Catalogue catalogue
    property color accent
    required property var provider
    property var savedProviders
    signal providerChosen(string key)
    signal logoutChosen()
    signal addChosen()
    signal directoryChosen()

    readonly property string logoUrl: provider ? provider.logo : ""

    color: accent
    implicitHeight: titleRow.height + tabs.height

    Row {
        id: titleRow
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16 }
        height: 56
        spacing: 12

        CachedPicture {
            objectName: "appBarLogo"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.logoUrl !== "" && status !== Image.Error
            url: bar.logoUrl
            height: 40
            sourceSize.height: 80
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.logoUrl === ""
            icon: "\ue333"
            size: 28
            color: "white"
        }
        Label {
            objectName: "appBarTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.provider ? bar.provider.name : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }

        TapHandler { onTapped: switchMenu.popup(titleRow, 0, titleRow.height) }

        ProviderSwitchMenu {
            id: switchMenu
            savedProviders: bar.savedProviders
            onProviderChosen: key => bar.providerChosen(key)
            onLogoutChosen: bar.logoutChosen()
            onAddChosen: bar.addChosen()
            onDirectoryChosen: bar.directoryChosen()
        }
    }

    // One tab per title. Buttons a Repeater adds each move the bar's own index on (the indicator then
    // sat under "Séries" at start), so the three are declared, in order.
    component TitleTab: TabButton {
        id: tab
        required property int tabIndex
        objectName: "portraitTab" + tabIndex
        text: bar.catalogue.tabTitles[tabIndex]
        font.pixelSize: 15
        font.capitalization: Font.MixedCase  // the labels as written, not Material's capitals
        font.bold: tabIndex === bar.catalogue.currentTab
        Material.foreground: tabIndex === bar.catalogue.currentTab ? "white" : Qt.rgba(1, 1, 1, 0.7)
        onClicked: bar.catalogue.changeTab(tabIndex)
        // The style's own label would read markup.
        contentItem: Text {
            text: tab.text
            textFormat: Text.PlainText
            font: tab.font
            color: tab.checked || tab.down ? tab.Material.accentColor : tab.Material.foreground
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    TabBar {
        id: tabs
        objectName: "portraitTabs"
        anchors { left: parent.left; right: parent.right; top: titleRow.bottom }
        currentIndex: bar.catalogue.currentTab
        background: Item {}
        Material.accent: "white"

        TitleTab { tabIndex: 0 }
        TitleTab { tabIndex: 1 }
        TitleTab { tabIndex: 2 }
    }
}
