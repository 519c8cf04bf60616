import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The episode chooser: seasons on the left, the selected season's episodes on the right (seasons
// as a row of chips above the episodes in a narrow window). The chooser state lives in C++; this
// view draws it and hands keys, taps and closing back to it.
Popup {
    id: dialog
    objectName: "episodeChooser"
    property EpisodeChooser chooser
    property TvFocus tvFocus
    property color accent
    readonly property bool narrow: width < 600
    readonly property int seasonRowHeight: 50
    readonly property int episodeRowHeight: 60

    modal: true
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: parent ? parent.width * 0.9 : 800
    height: parent ? parent.height * 0.8 : 600
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    readonly property bool shown: chooser.isOpen
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: chooser.close()
    onOpened: keyCatcher.forceActiveFocus()

    background: Rectangle {
        color: "#181818"
        radius: 12
        border.color: "#333333"
    }

    contentItem: FocusScope {
        id: keyCatcher
        focus: true
        Keys.onPressed: event => {
            dialog.chooser.handleKey(event.key)
            event.accepted = true
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 64
                color: dialog.accent
                radius: 12
                Rectangle {  // squares off the header's lower corners
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 12
                    color: parent.color
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 12
                    MaterialIcon {
                        icon: "\ue333"  // tv
                        size: 28
                        color: "white"
                    }
                    Label {
                        objectName: "chooserTitle"
                        Layout.fillWidth: true
                        text: dialog.chooser.seriesName
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 20
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: dialog.tvFocus.isTvMode
                        text: "⏎ Selecione • ↩ Voltar"
                        color: "#E0FFFFFF"
                        font.pixelSize: 14
                    }
                }
            }

            // Built afresh at each opening: a layout that switched between one and two columns
            // while the dialog was closed kept its old arrangement.
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 16
                active: dialog.visible
                sourceComponent: Component {
                    GridLayout {
                        id: body
                        columns: dialog.narrow ? 1 : 2
                        columnSpacing: 16
                        rowSpacing: 12

                        function scrollTo(view, index, rowHeight) {
                            if (!view.visible)
                                return
                            const target = Math.max(0, Math.min(index * rowHeight, view.contentHeight - view.height))
                            scroll.target = view
                            scroll.to = target
                            scroll.restart()
                        }

                        NumberAnimation {
                            id: scroll
                            property: "contentY"
                            duration: 200
                            easing.type: Easing.OutCubic
                        }

                        Connections {
                            target: dialog.chooser
                            function onChanged() {
                                if (dialog.chooser.focusColumn === 0)
                                    body.scrollTo(seasonList, dialog.chooser.focusIndex, dialog.seasonRowHeight)
                                else
                                    body.scrollTo(episodeList, dialog.chooser.focusIndex, dialog.episodeRowHeight)
                            }
                        }

                        ColumnLayout {
                            Layout.preferredWidth: dialog.narrow ? -1 : 150
                            Layout.fillWidth: dialog.narrow
                            Layout.fillHeight: !dialog.narrow
                            Layout.preferredHeight: dialog.narrow ? 80 : -1
                            spacing: 8
                            Label {
                                text: "Temporadas"
                                color: "white"
                                font.pixelSize: 16
                                font.bold: true
                            }
                            ListView {
                                id: seasonList
                                objectName: "seasonList"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                clip: true
                                orientation: dialog.narrow ? ListView.Horizontal : ListView.Vertical
                                spacing: 4
                                model: dialog.chooser.seasons
                                delegate: Rectangle {
                                    required property int index
                                    required property string modelData
                                    readonly property bool selected: index === dialog.chooser.selectedSeasonIndex
                                    readonly property bool focused: dialog.chooser.showsFocus && dialog.chooser.focusColumn === 0
                                                                    && dialog.chooser.focusIndex === index
                                    width: dialog.narrow ? seasonText.implicitWidth + 32 : ListView.view.width
                                    height: dialog.seasonRowHeight - 4
                                    radius: 8
                                    color: selected ? Qt.rgba(dialog.accent.r, dialog.accent.g, dialog.accent.b, 0.3) : "#242424"
                                    border.width: focused ? 3 : 0
                                    border.color: "#42A5F5"
                                    Label {
                                        id: seasonText
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.left: parent.left
                                        anchors.leftMargin: 16
                                        text: "Temp. " + parent.modelData
                                        textFormat: Text.PlainText
                                        color: parent.selected || parent.focused ? "white" : "#BDBDBD"
                                        font.bold: parent.selected || parent.focused
                                        font.pixelSize: 15
                                    }
                                    TapHandler { onTapped: dialog.chooser.selectSeason(parent.index) }
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            spacing: 8
                            Label {
                                objectName: "episodesTitle"
                                text: dialog.chooser.selectedSeasonIndex >= 0
                                      ? "Episódios - Temp. " + dialog.chooser.selectedSeason : "Selecione uma temporada"
                                textFormat: Text.PlainText
                                color: "white"
                                font.pixelSize: 16
                                font.bold: true
                            }
                            Label {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                visible: dialog.chooser.selectedSeasonIndex < 0
                                text: "Selecione uma temporada"
                                color: "#9E9E9E"
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            ListView {
                                id: episodeList
                                objectName: "episodeList"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                visible: dialog.chooser.selectedSeasonIndex >= 0
                                clip: true
                                spacing: 6
                                model: dialog.chooser.episodes
                                delegate: EpisodeRow {
                                    required property int index
                                    required property var modelData
                                    width: ListView.view.width
                                    height: dialog.episodeRowHeight - 6
                                    episode: modelData
                                    accent: dialog.accent
                                    focused: dialog.chooser.showsFocus && dialog.chooser.focusColumn === 1
                                             && dialog.chooser.focusIndex === index
                                    onChosen: dialog.chooser.playEpisode(index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
