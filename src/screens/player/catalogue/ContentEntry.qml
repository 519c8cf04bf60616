import QtQuick
import Velmora

// One row of a content list: picks the card of the entry's kind (special entry, series, any other
// item) in the layout's variant. Entries are 90 high (special entries 80 in landscape, all 95 in
// portrait) with 4 above and below, the heights the TV scrolling assumes.
Item {
    id: entry

    required property int index
    required property string kind
    required property string name
    required property string description
    required property bool hasDescription
    required property string cover
    required property string contentType
    required property string contentId
    required property string entryType
    required property bool isFavorite
    required property bool isFavoriteById
    required property bool isEpisode
    required property var year

    // The parts a card shows: the focus position, the guide of a channel, what plays.
    property TvFocus tvFocus
    property EpgGuide guide
    property PlaybackFlow playback
    property color accent
    property bool portrait: false
    readonly property bool focused: tvFocus.isTvMode && tvFocus.area === FocusArea.Content && tvFocus.index === index

    signal tapped(int row)
    signal longPressed(int row)

    width: ListView.view ? ListView.view.width : 0
    height: (portrait ? 95 : kind === "special" ? 80 : 90) + 8

    Loader {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        sourceComponent: entry.kind === "special" ? specialCard : entry.kind === "series" ? seriesCard : contentCard
    }

    Component {
        id: contentCard
        ContentCard {
            objectName: "contentCard"
            guide: entry.guide
            playback: entry.playback
            accent: entry.accent
            portrait: entry.portrait
            focused: entry.focused
            kind: entry.kind
            contentId: entry.contentId
            contentType: entry.contentType
            name: entry.name
            description: entry.description
            hasDescription: entry.hasDescription
            cover: entry.cover
            isFavorite: entry.isFavorite
            isFavoriteById: entry.isFavoriteById
            number: entry.index + 1
            onTapped: entry.tapped(entry.index)
            onLongPressed: entry.longPressed(entry.index)
        }
    }
    Component {
        id: seriesCard
        SeriesCard {
            objectName: "seriesCard"
            accent: entry.accent
            portrait: entry.portrait
            focused: entry.focused
            name: entry.name
            cover: entry.cover
            year: entry.year
            isFavorite: entry.isFavorite
            onTapped: entry.tapped(entry.index)
            onLongPressed: entry.longPressed(entry.index)
        }
    }
    Component {
        id: specialCard
        SpecialCard {
            objectName: "specialCard"
            accent: entry.accent
            portrait: entry.portrait
            focused: entry.focused
            name: entry.name
            description: entry.description
            cover: entry.cover
            entryType: entry.entryType
            isFavorite: entry.isFavorite
            isEpisode: entry.isEpisode
            onTapped: entry.tapped(entry.index)
            onLongPressed: entry.longPressed(entry.index)
        }
    }
}
