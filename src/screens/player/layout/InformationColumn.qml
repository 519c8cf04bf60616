import QtQuick
import QtQuick.Layouts
import Velmora

// The information column: the player area taking all free height (with the × that stops what
// plays, as in portrait), the guide summary of the focused content, and the action bar of the
// focused content.
Rectangle {
    id: column
    property PlayerScreenState screenState
    readonly property Item playerSlot: slot
    color: "#101010"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        // The screen puts its one player area here, so the video survives layout changes.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: slot
                objectName: "playerAreaSlot"
                anchors.fill: parent
            }
            StopPlayerButton {
                objectName: "landscapeStopButton"
                visible: column.screenState.playback.videoUrl !== ""
                showsTip: false
                screenState: column.screenState
            }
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

        LandscapeActionBar {
            objectName: "landscapeActionBar"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            actions: column.screenState.actions
            tvFocus: column.screenState.tvFocus
            accent: column.screenState.primaryColor
        }
    }
}
