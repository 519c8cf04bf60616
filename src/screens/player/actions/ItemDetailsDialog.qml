import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The details of one item: cover, synopsis and type, with "Reproduzir" to play it. Shown while the
// screen's actions hold an item for it; closing it from here (Escape, "Fechar", outside) tells them.
Dialog {
    id: dialog
    objectName: "itemDetailsDialog"
    required property ContentActions actions
    property color accent
    readonly property var details: actions.details

    readonly property bool shown: actions.detailsOpen
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: actions.closeDetails()
    onOpened: playButton.forceActiveFocus()

    modal: true
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    anchors.centerIn: Overlay.overlay
    padding: 20
    background: Rectangle {
        color: "#1E1E1E"
        radius: 12
    }

    header: Label {
        objectName: "detailsTitle"
        leftPadding: 20
        rightPadding: 20
        topPadding: 20
        text: dialog.details.name || ""
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: 20
        elide: Text.ElideRight
    }

    // A layout sets its own implicit size from its children (a narrow one without a cover), so the
    // 500-wide body is an item the row fills.
    contentItem: Item {
        implicitWidth: 500
        implicitHeight: 210

        RowLayout {
            anchors.fill: parent
            spacing: 16

            ContentThumbnail {
                objectName: "detailsCover"
                visible: source !== ""
                Layout.preferredWidth: 140
                Layout.preferredHeight: 210
                Layout.alignment: Qt.AlignTop
                source: dialog.details.cover || ""
                pictureHeight: 420

                FallbackTile {
                    anchors.fill: parent
                    tileSize: 140
                    icon: "\ue02c"  // movie
                }
            }

            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Label {
                        text: "Sinopse:"
                        color: dialog.accent
                        font.bold: true
                    }
                    Label {
                        objectName: "detailsDescription"
                        Layout.fillWidth: true
                        text: dialog.details.description || ""
                        textFormat: Text.PlainText
                        color: "#E0E0E0"
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "detailsType"
                        text: dialog.details.typeText || ""
                        textFormat: Text.PlainText
                        color: "#9E9E9E"
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "detailsCloseButton"
            text: "Fechar"
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: "white"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            Keys.onReturnPressed: dialog.close()
            Keys.onEnterPressed: dialog.close()
        }
        FocusButton {
            id: playButton
            objectName: "detailsPlayButton"
            label: "Reproduzir"
            iconCode: "\ue037"  // play_arrow
            implicitHeight: 44
            buttonColor: dialog.accent
            onClicked: dialog.actions.playDetails()
        }
    }
}
