import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The search field of both layouts: bound to the screen's search text, a search icon before it and,
// where the layout asks for it, a clear button while there is a search.
TextField {
    id: field
    required property PlayerScreenState screenState
    property bool clearable: false
    property bool framed: false
    // Tells the screen's keyboard-focus report that the focus is in a search box.
    readonly property bool isSearchField: true

    placeholderText: "Pesquisar..."
    leftPadding: 38
    rightPadding: clearable ? 40 : 12
    font.pixelSize: 15
    color: "white"
    text: screenState.catalogue.searchText
    onTextEdited: screenState.catalogue.setSearchText(text)
    onActiveFocusChanged: screenState.searchFocusChanged(activeFocus)
    verticalAlignment: TextInput.AlignVCenter
    topPadding: 0
    bottomPadding: 0
    implicitHeight: 36
    Material.accent: screenState.primaryColor
    background: Rectangle {
        radius: 18
        color: "#262626"
        border.width: field.activeFocus ? 1 : 0
        border.color: field.screenState.primaryColor
    }

    MaterialIcon {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        icon: "\ue8b6"
        size: 22
        color: "#9E9E9E"
    }

    ToolButton {
        objectName: "clearSearch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.clearable && field.screenState.catalogue.searchQuery !== ""
        implicitWidth: 36
        contentItem: MaterialIcon { icon: "\ue5cd"; size: 20; color: "#BDBDBD" }
        onClicked: field.screenState.catalogue.setSearchText("")
    }

    FocusFrame {
        focused: field.framed
    }
}
