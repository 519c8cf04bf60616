import QtQuick
import QtQuick.Controls
import Velmora

// The provider's logo and name at the start of the landscape header; a logo that fails to load
// leaves only the name. A click (or Enter, Return or Space) opens the provider switcher.
Row {
    id: badge
    objectName: "providerBadge"
    property var provider
    property var savedProviders
    readonly property string logoUrl: provider ? provider.logo : ""
    signal providerChosen(string key)
    signal logoutChosen()
    signal addChosen()
    signal directoryChosen()

    spacing: 8
    activeFocusOnTab: true

    function openMenu() { switchMenu.popup(badge, 0, badge.height) }
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()
    Keys.onSpacePressed: openMenu()

    CachedPicture {
        anchors.verticalCenter: parent.verticalCenter
        visible: badge.logoUrl !== "" && status === Image.Ready
        url: badge.logoUrl
        height: 30
        sourceSize.height: 60
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Label {
        objectName: "providerName"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, 200)
        text: badge.provider ? badge.provider.name : ""
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 15
        font.bold: true
        elide: Text.ElideRight
    }
    MaterialIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: "\ue5c5"
        size: 20
        color: "white"
    }

    TapHandler { onTapped: badge.openMenu() }

    ProviderSwitchMenu {
        id: switchMenu
        savedProviders: badge.savedProviders
        onProviderChosen: key => badge.providerChosen(key)
        onLogoutChosen: badge.logoutChosen()
        onAddChosen: badge.addChosen()
        onDirectoryChosen: badge.directoryChosen()
    }
}
