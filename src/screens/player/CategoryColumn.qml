import QtQuick
import QtQuick.Controls
import Velmora

// The categories of the current type: fixed entries, then the provider's.
Rectangle {
    id: column
    property PlayerScreenState screenState
    color: "#121212"

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: column.screenState.primaryColor

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            spacing: 8
            MaterialIcon { icon: "\ue574"; size: 20; color: "white" }
            Label { text: "Categorias"; color: "white"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    ListView {
        objectName: "categoryList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        model: column.screenState.categoryModel
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: CategoryListItem {
            width: ListView.view.width
            accent: column.screenState.primaryColor
            onClicked: column.screenState.chooseCategory(index)
        }
    }
}
