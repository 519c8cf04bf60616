import QtQuick
import Velmora

// Lets the TV navigation scroll a list without reaching into the view: reports the list's size
// while it is shown and runs the scrolls the navigation asks for.
QtObject {
    id: follower

    required property ListView view
    required property TvFocus tvFocus
    required property int list  // TvFocus.Categories or TvFocus.Content
    property bool enabled: true

    readonly property bool shown: enabled && view.visible
    readonly property var geometry: [shown, view.height, view.contentHeight]
    onGeometryChanged: tvFocus.reportListGeometry(list, shown, view.height, view.contentHeight)
    Component.onCompleted: tvFocus.reportListGeometry(list, shown, view.height, view.contentHeight)
    Component.onDestruction: tvFocus.reportListGeometry(list, false, 0, 0)

    readonly property NumberAnimation scroll: NumberAnimation {
        target: follower.view
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
    }

    readonly property Connections requests: Connections {
        target: follower.tvFocus
        function onScrollRequested(list, offset) {
            if (list !== follower.list || !follower.shown)
                return
            follower.scroll.stop()
            follower.scroll.to = follower.view.originY + offset
            follower.scroll.start()
        }
    }
}
