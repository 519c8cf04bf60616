import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The whole guide of one channel in an in-window modal dialog. It opens when the guide asks for it
// (EpgGuide::epgDialogRequested) and reads the guide once, when it opens.
Dialog {
    id: dialog

    required property EpgGuide guide
    property color primaryColor: "#2196F3"
    property string channelId
    property string channelName
    property var programs: []

    function openFor(id, name) {
        channelId = id
        channelName = name
        programs = guide.programsView(id)
        open()
    }

    modal: true
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 480, 480)
    padding: 16
    background: Rectangle {
        color: "#2b2b2b"
        radius: 8
    }

    Connections {
        target: dialog.guide
        function onEpgDialogRequested(id, name) {
            dialog.openFor(id, name)
        }
    }

    header: RowLayout {
        spacing: 8
        GuideIcon {
            Layout.leftMargin: 16
            Layout.topMargin: 16
            glyph: "\ue896"
            color: dialog.primaryColor
            size: 22
        }
        Label {
            objectName: "epgDialogTitle"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.rightMargin: 16
            text: "Guia: " + dialog.channelName
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
        }
    }

    contentItem: Item {
        implicitHeight: 400

        Label {
            visible: dialog.programs.length === 0
            anchors.centerIn: parent
            text: "Nenhum guia disponível"
            color: "#9e9e9e"
        }
        ListView {
            id: list
            visible: dialog.programs.length > 0
            anchors.fill: parent
            clip: true
            model: dialog.programs
            ScrollBar.vertical: ScrollBar {}
            delegate: RowLayout {
                required property var modelData
                width: list.width
                height: 48
                spacing: 8
                GuideIcon {
                    Layout.preferredWidth: 20
                    glyph: modelData.isOnAir ? "\ue037" : ""
                    color: dialog.primaryColor
                    size: 20
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: modelData.title
                        textFormat: Text.PlainText
                        color: modelData.isOnAir ? dialog.primaryColor : "white"
                        font.bold: modelData.isOnAir
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Label {
                        text: modelData.timeRange
                        textFormat: Text.PlainText
                        color: "#9e9e9e"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "epgDialogClose"
            text: "Fechar"
            font.capitalization: Font.MixedCase
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            Keys.onReturnPressed: dialog.close()
            Keys.onEnterPressed: dialog.close()
        }
    }
}
