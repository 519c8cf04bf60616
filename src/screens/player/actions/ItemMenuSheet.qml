import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The menu of a long-pressed list entry: a sheet rising from the bottom edge with a drag handle and
// the favourite toggle. Shown while the screen's actions hold an item for it.
Popup {
    id: sheet
    objectName: "itemMenuSheet"
    required property ContentActions actions

    readonly property bool shown: actions.menuOpen
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: actions.closeMenu()
    onOpened: entry.forceActiveFocus()

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    padding: 0
    topPadding: 10
    bottomPadding: 16

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent.height; to: sheet.parent.height - sheet.height; duration: 200; easing.type: Easing.OutCubic }
    }

    background: Rectangle {
        color: "#1E1E1E"
        radius: 16
        // Square lower corners: only the top edge is rounded.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 4
            radius: 2
            color: "#757575"
        }

        ItemDelegate {
            id: entry
            objectName: "itemMenuFavorite"
            Layout.fillWidth: true
            onClicked: sheet.actions.toggleMenuFavorite()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            contentItem: RowLayout {
                spacing: 16
                MaterialIcon {
                    icon: sheet.actions.menuFavorite ? "\ue87d" : "\ue87e"  // favorite / favorite_border
                    color: sheet.actions.menuFavorite ? "#F44336" : "white"
                }
                Label {
                    objectName: "itemMenuFavoriteText"
                    Layout.fillWidth: true
                    text: sheet.actions.menuFavorite ? "Remover dos Favoritos" : "Adicionar aos Favoritos"
                    color: "white"
                    font.pixelSize: 16
                }
            }
        }
    }
}
