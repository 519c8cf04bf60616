import QtQuick
import QtQuick.Layouts
import Velmora

// The information column: the player area taking all free height, the guide summary of the focused
// content, and the action bar.
Rectangle {
    id: column
    property PlayerScreenState screenState
    color: "#101010"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        // Stands in for the player area until it lands.
        Rectangle {
            objectName: "playerAreaSlot"
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "black"
        }

        EpgPanel {
            objectName: "informationEpg"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            guide: column.screenState.guide
            contentId: column.screenState.focusedContentView.id || ""
            contentName: column.screenState.focusedContentView.name || ""
            contentType: column.screenState.focusedContentView.type || ""
            primaryColor: column.screenState.primaryColor
            landscape: true
        }

        // The action bar's place under the guide summary; it takes the height of what it holds.
        Item {
            objectName: "actionBarSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: childrenRect.height
        }
    }
}
