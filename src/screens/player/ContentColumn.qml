import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The content list of the current category with its counter bar.
Rectangle {
    id: column
    property PlayerScreenState screenState
    color: "#181818"

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: "#202020"

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            spacing: 8
            MaterialIcon {
                icon: column.screenState.isConnected ? "\ue2bf" : "\ue2c1"
                color: column.screenState.isConnected ? "#66BB6A" : "#FFA726"
                size: 20
            }
            Label {
                objectName: "itemCounter"
                anchors.verticalCenter: parent.verticalCenter
                text: column.screenState.contentCount + " itens"
                color: "white"
            }
        }
        BusyIndicator {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: column.screenState.isLoadingContent
            running: visible
            width: 24
            height: 24
            Material.accent: "white"
        }
    }

    ListView {
        id: list
        objectName: "contentList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 6 }
        clip: true
        spacing: 6
        reuseItems: true
        model: column.screenState.contentModel
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: ContentCard {
            width: ListView.view.width
            accent: column.screenState.primaryColor
            onFavoriteToggled: column.screenState.toggleFavoriteAt(index)
            onClicked: column.screenState.handleItemTap(index)
        }
    }

    ContentEmptyState {
        anchors.centerIn: list
        visible: list.count === 0 && !column.screenState.isLoadingContent
        text: column.screenState.emptyStateMessage
    }
}
