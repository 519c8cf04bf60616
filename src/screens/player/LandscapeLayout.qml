import QtQuick
import Velmora

// Header above three columns: categories, content list, information.
Item {
    id: layout
    property PlayerScreenState screenState
    property var provider
    readonly property Item playerSlot: information.playerSlot

    PlayerHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 45
        screenState: layout.screenState
    }

    Row {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        CategoryColumn {
            width: layout.width * 0.2
            height: parent.height
            screenState: layout.screenState
        }
        ContentColumn {
            width: layout.width * 0.3
            height: parent.height
            screenState: layout.screenState
        }
        InformationColumn {
            id: information
            width: layout.width * 0.5
            height: parent.height
            screenState: layout.screenState
            provider: layout.provider
        }
    }
}
