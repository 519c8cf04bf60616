import QtQuick
import QtQuick.Controls
import Velmora

// The categories column of the landscape layout: fixed entries, then the provider's. The list
// keeps its scroll offset per content type.
Rectangle {
    id: column
    property Catalogue catalogue
    property TvFocus tvFocus
    property color accent
    color: "#121212"

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: column.accent

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            spacing: 8
            MaterialIcon { icon: "\ue574"; size: 20; color: "white" }
            Label {
                text: "Categorias"
                color: "white"
                font.bold: true
                font.pixelSize: 15
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ListView {
        id: list
        objectName: "categoryList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        clip: true
        model: column.catalogue.categoryModel
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        ScrollMemory {
            view: list
            storageKey: column.catalogue.categoryListKey
        }

        TvScrolledList {
            view: list
            tvFocus: column.tvFocus
            list: TvFocus.Categories
        }

        delegate: CategoryListItem {
            width: ListView.view.width
            accent: column.accent
            focused: column.tvFocus.isTvMode && column.tvFocus.area === FocusArea.Categories
                     && column.tvFocus.index === index
            onClicked: column.catalogue.chooseCategory(index)
        }
    }
}
