import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The guide grid over the whole window: channels down, time across, half-hour marks and a line at
// "now". Only the rows in view are built, and each row's lane paints only the programmes of the
// stretch of time in view, so 5,000 channels over a week scroll as lightly as twenty. The keys
// drive the grid's selection; the view follows it.
Popup {
    id: view

    required property GuideGrid grid
    property color primaryColor: "#2196F3"

    // The grid closed: the keys go back to the screen.
    signal dismissed()

    // Pixels per second of programme time: a half hour is 180 pixels wide.
    readonly property real pixelsPerSecond: 180 / 1800
    readonly property int channelColumn: 230
    readonly property int rowHeight: 64
    readonly property real laneWidth: Math.max(1, width - channelColumn)
    // The first second shown at the left of the lanes; the selection keeps itself in view.
    property real viewStart: grid.timelineStart

    function clampView(start) {
        return Math.max(grid.timelineStart, Math.min(start, grid.timelineEnd - laneWidth / pixelsPerSecond))
    }

    function xOf(seconds) {
        return (seconds - viewStart) * pixelsPerSecond
    }
    function showSelection() {
        const selected = grid.selected
        rows.positionViewAtIndex(grid.selectedRow, ListView.Contain)
        if (selected.start === undefined)
            return
        const left = xOf(selected.start), right = xOf(selected.stop)
        if (left < 0 || right - left > laneWidth)
            viewStart = clampView(selected.start - 600)
        else if (right > laneWidth)
            viewStart = clampView(selected.stop - laneWidth / pixelsPerSecond + 600)
    }
    function centreOnNow() {
        viewStart = clampView(grid.now - 1800)
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    focus: true
    padding: 0
    visible: grid.isOpen
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        grid.close()
        view.dismissed()
    }
    onOpened: {
        centreOnNow()
        showSelection()
        keys.forceActiveFocus()
    }
    background: Rectangle {
        color: "#121212"
    }

    Connections {
        target: view.grid
        function onSelectionChanged() { view.showSelection() }
        function onDetailsRequested(programme) { details.open() }
    }

    Item {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Left: view.grid.moveLeft(); break
            case Qt.Key_Right: view.grid.moveRight(); break
            case Qt.Key_Up: view.grid.moveRows(-1); break
            case Qt.Key_Down: view.grid.moveRows(1); break
            case Qt.Key_PageUp: view.grid.moveRows(-8); break
            case Qt.Key_PageDown: view.grid.moveRows(8); break
            case Qt.Key_Home:
            case Qt.Key_0:
                view.grid.jumpToNow()
                view.centreOnNow()
                break
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Space:
            case Qt.Key_Select:
                view.grid.activate()
                break
            case Qt.Key_Back:
            case Qt.Key_Escape:
            case Qt.Key_Guide:
                view.grid.close()
                break
            default:
                return
            }
            event.accepted = true
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Title, the selected programme and how to move.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 112
            color: "#1e1e1e"

            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 16

                ColumnLayout {
                    Layout.preferredWidth: view.channelColumn - 24
                    Label {
                        text: "Guia de programação"
                        color: view.primaryColor
                        font.pixelSize: 18
                        font.bold: true
                    }
                    Label {
                        objectName: "guideGridClock"
                        text: Qt.formatDateTime(new Date(view.grid.now * 1000), "dd/MM HH:mm")
                        textFormat: Text.PlainText
                        color: "#BDBDBD"
                        font.pixelSize: 14
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "guideGridSelectedTitle"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: view.grid.selected.title !== undefined ? view.grid.selected.title
                                                                      : (view.grid.selected.channelName || "")
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 18
                        font.bold: true
                    }
                    Label {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: {
                            const s = view.grid.selected
                            if (s.state === "noGuide")
                                return "Sem guia para este canal · Enter assiste ao vivo"
                            const when = (s.day || "") + " " + (s.timeRange || "")
                            const what = s.state === "now" ? "No ar · Enter assiste"
                                       : s.catchup ? "Já exibido · Enter assiste do arquivo"
                                       : s.state === "past" ? "Já exibido"
                                       : "Em breve · Enter mostra detalhes"
                            return s.channelName + " · " + when + " · " + what
                        }
                        textFormat: Text.PlainText
                        color: "#BDBDBD"
                        font.pixelSize: 13
                    }
                    Label {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        text: view.grid.selected.description || ""
                        textFormat: Text.PlainText
                        color: "#9E9E9E"
                        font.pixelSize: 13
                    }
                }
                Label {
                    text: "← → ↑ ↓ mover · Home agora · Esc fechar"
                    color: "#757575"
                    font.pixelSize: 12
                }
                ToolButton {
                    objectName: "guideGridClose"
                    text: "✕"
                    onClicked: view.grid.close()
                }
            }
        }

        // Half-hour marks.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            clip: true
            Repeater {
                model: Math.ceil(view.laneWidth / (1800 * view.pixelsPerSecond)) + 2
                Text {
                    required property int index
                    readonly property real mark: Math.floor(view.viewStart / 1800) * 1800 + index * 1800
                    x: view.channelColumn + view.xOf(mark) + 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: Qt.formatTime(new Date(mark * 1000), "HH:mm")
                    textFormat: Text.PlainText
                    color: "#9E9E9E"
                    font.pixelSize: 12
                }
            }
        }

        ListView {
            id: rows
            objectName: "guideGridRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: view.grid
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            cacheBuffer: view.rowHeight

            delegate: Item {
                id: row
                required property int index
                required property string name
                required property string logo
                required property int number
                required property bool hasGuide
                readonly property bool current: index === view.grid.selectedRow
                width: rows.width
                height: view.rowHeight

                Rectangle {
                    width: view.channelColumn
                    height: parent.height - 2
                    color: row.current ? "#263238" : "#1a1a1a"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 8
                        Text {
                            text: row.number
                            textFormat: Text.PlainText
                            color: "#757575"
                            font.pixelSize: 13
                            Layout.preferredWidth: 36
                        }
                        CachedPicture {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 30
                            url: row.logo
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.pixelSize: 14
                        }
                    }
                }

                Item {
                    x: view.channelColumn
                    width: view.laneWidth
                    height: parent.height - 2
                    clip: true

                    Rectangle {
                        visible: !row.hasGuide
                        anchors.fill: parent
                        anchors.margins: 1
                        color: row.current ? view.primaryColor : "#1f1f1f"
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            text: "Sem guia"
                            color: "#9E9E9E"
                            font.pixelSize: 14
                        }
                    }

                    // One pointer area per row: a click selects the programme at that time, a double
                    // click also plays or opens it.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: mouse => view.grid.select(row.index, view.viewStart + mouse.x / view.pixelsPerSecond)
                        onDoubleClicked: mouse => {
                            view.grid.select(row.index, view.viewStart + mouse.x / view.pixelsPerSecond)
                            view.grid.activate()
                        }
                    }

                    // The row's programmes, drawn by one item: moving across time or channels repaints
                    // the lanes in view instead of building an item per programme.
                    GuideLane {
                        anchors.fill: parent
                        visible: row.hasGuide
                        grid: view.grid
                        rowIndex: row.index
                        viewStart: view.viewStart
                        pixelsPerSecond: view.pixelsPerSecond
                        primaryColor: view.primaryColor
                    }
                }
            }
        }
    }

    // The line at "now", across the rows.
    Rectangle {
        objectName: "guideGridNowLine"
        readonly property real at: view.channelColumn + view.xOf(view.grid.now)
        visible: at >= view.channelColumn && at <= view.width
        x: at
        y: 112
        width: 2
        height: view.height - 112
        color: "#F44336"
    }

    // A programme still to come, in full.
    Dialog {
        id: details
        objectName: "guideGridDetails"
        anchors.centerIn: parent
        width: Math.min(view.width - 40, 520)
        modal: true
        // The style's own close button reads "CLOSE".
        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "guideGridDetailsClose"
                text: "Fechar"
                font.capitalization: Font.MixedCase
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                Keys.onReturnPressed: details.close()
                Keys.onEnterPressed: details.close()
            }
        }
        // The style's own title would read the provider's markup.
        header: Label {
            visible: text !== ""
            text: view.grid.selected.title || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            padding: 24
            bottomPadding: 0
            font.bold: true
            font.pixelSize: 16
        }
        onClosed: keys.forceActiveFocus()
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: {
                const s = view.grid.selected
                let lines = [s.channelName + " · " + (s.day || "") + " " + (s.timeRange || "")]
                if (s.subTitle) lines.push(s.subTitle)
                if (s.episode) lines.push(s.episode)
                if (s.category) lines.push(s.category)
                if (s.description) lines.push("\n" + s.description)
                return lines.join("\n")
            }
            textFormat: Text.PlainText
            color: "#E0E0E0"
        }
    }
}
