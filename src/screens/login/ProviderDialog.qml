import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The provider selector: an in-window modal popup (keyboard focus stays in the one window) with a
// grid of square tiles at most 200 wide and 16 apart. In the TV layout only "CANCELAR" or a choice
// closes it and the first tile (or the selected one) has the focus when it opens.
Popup {
    id: dialog
    objectName: "providerDialog"

    property var providers: []
    property string selectedId: ""
    property bool hasSelection: false
    property bool isTvLayout: false
    signal providerSelected(var provider)

    readonly property int gap: 16
    readonly property int maxTile: 200

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: isTvLayout ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: isTvLayout ? Math.min(800, parent.width - 48) : parent.width - 48
    height: parent.height * 0.8
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2

    background: Rectangle {
        color: "#212121"
        radius: 8
    }

    Overlay.modal: Rectangle {
        color: "#99000000"
    }

    onOpened: {
        const index = hasSelection ? providers.findIndex(p => p.id === selectedId) : 0
        grid.currentIndex = Math.max(0, index)
        if (isTvLayout && grid.count > 0)
            grid.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            color: "#2196F3"
            radius: 8

            Label {
                anchors.centerIn: parent
                text: "ESCOLHA UM PROVEDOR"
                color: "white"
                font.bold: true
                font.pixelSize: 18
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 8

            // Room for the focus glow around the outer tiles.
            readonly property int glowRoom: 8
            readonly property real innerWidth: width - 2 * glowRoom
            // As many columns as fit tiles of at most maxTile, the tiles sharing the width.
            readonly property int columns: Math.max(1, Math.ceil(innerWidth / (dialog.maxTile + dialog.gap)))
            readonly property real tileSize: (innerWidth - dialog.gap * (columns - 1)) / columns

            Label {
                anchors.centerIn: parent
                objectName: "noProvidersLabel"
                visible: dialog.providers.length === 0
                text: "Nenhum provedor disponível"
                color: "white"
                font.pixelSize: 16
            }

            GridView {
                id: grid
                objectName: "providerGrid"
                width: body.width + dialog.gap
                height: body.height
                leftMargin: body.glowRoom
                topMargin: body.glowRoom
                bottomMargin: body.glowRoom
                clip: true
                model: dialog.providers
                cellWidth: body.tileSize + dialog.gap
                cellHeight: cellWidth
                keyNavigationEnabled: true
                activeFocusOnTab: false
                boundsBehavior: Flickable.StopAtBounds

                delegate: Item {
                    width: grid.cellWidth
                    height: grid.cellHeight

                    ProviderTile {
                        width: body.tileSize
                        height: width
                        focus: index === grid.currentIndex
                        provider: modelData
                        isSelected: dialog.hasSelection && modelData.id === dialog.selectedId
                        onActiveFocusChanged: if (activeFocus) grid.currentIndex = index
                        onTapped: dialog.providerSelected(modelData)
                    }
                }
            }
        }

        Button {
            objectName: "cancelButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            text: "CANCELAR"
            flat: true
            activeFocusOnTab: true
            Material.foreground: "#BDBDBD"
            Keys.onReturnPressed: event => { event.accepted = true; dialog.close() }
            Keys.onEnterPressed: event => { event.accepted = true; dialog.close() }
            onClicked: dialog.close()
        }
    }
}
