import QtQuick
import Velmora

// The shell every card of the content lists shares: dark grey ground, and with the TV focus a ground
// tinted with the provider's colour, a white edge, a raised shadow and (where the layout asks for it)
// the blue focus frame. Taps and long presses leave through signals.
Item {
    id: frame

    property bool focused: false
    property bool framed: false
    property color accent: "#2196F3"
    property bool longPressEnabled: true
    default property alias content: body.data

    signal tapped()
    signal longPressed()

    Rectangle {
        // The raise: a soft shadow under a focused card.
        anchors.fill: card
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: card.radius
        color: "#99000000"
        visible: frame.focused
    }

    Rectangle {
        id: card
        objectName: "cardBackground"
        anchors.fill: parent
        radius: 10
        color: frame.focused ? Qt.rgba(frame.accent.r, frame.accent.g, frame.accent.b, 0.3)
                             : (hover.hovered ? "#2C2C2C" : "#232323")
        border.width: frame.focused ? 2 : 0
        border.color: "white"

        Item {
            id: body
            anchors.fill: parent
            anchors.margins: 8
        }
    }

    FocusFrame {
        anchors.margins: -3
        focused: frame.focused && frame.framed
    }

    HoverHandler { id: hover }
    TapHandler {
        onTapped: frame.tapped()
        onLongPressed: if (frame.longPressEnabled) frame.longPressed()
    }
    // A right click opens the same menu as the long press.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: if (frame.longPressEnabled) frame.longPressed()
    }
}
