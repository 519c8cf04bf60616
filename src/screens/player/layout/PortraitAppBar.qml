import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The app bar of the portrait layout outside TV mode, in the provider's colour: logo (or a TV icon
// when the provider has none) and name, above the content-type tabs.
Rectangle {
    id: bar
    required property PlayerScreenState screenState
    required property var provider

    readonly property string logoUrl: provider ? provider.logo : ""

    color: screenState.primaryColor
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
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
    }

    TabBar {
        id: tabs
        objectName: "portraitTabs"
        anchors { left: parent.left; right: parent.right; top: titleRow.bottom }
        currentIndex: bar.screenState.catalogue.currentTab
        background: Item {}
        Material.accent: "white"

        Repeater {
            model: bar.screenState.catalogue.tabTitles
            TabButton {
                required property string modelData
                required property int index
                objectName: "portraitTab" + index
                text: modelData
                font.pixelSize: 15
                font.capitalization: Font.MixedCase  // the labels as written, not Material's capitals
                font.bold: index === bar.screenState.catalogue.currentTab
                Material.foreground: index === bar.screenState.catalogue.currentTab ? "white" : Qt.rgba(1, 1, 1, 0.7)
                onClicked: bar.screenState.catalogue.changeTab(index)
            }
        }
    }
}
