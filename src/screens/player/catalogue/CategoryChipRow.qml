import QtQuick
import Velmora

// The horizontally scrolling row of category chips of the portrait layout, one per entry of the
// category list; the spinner shows only on provider categories.
ListView {
    id: row
    objectName: "categoryChips"
    required property Catalogue catalogue
    required property TvFocus tvFocus
    property color accent

    height: 45
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 12
    rightMargin: 12
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    model: catalogue.categoryModel

    delegate: CategoryChip {
        objectName: "categoryChip" + index
        y: (row.height - height) / 2
        label: model.chipLabel
        count: model.count
        isLoading: model.isProvider && model.isLoading
        selected: model.isSelected
        focused: row.tvFocus.isTvMode && row.tvFocus.area === FocusArea.Categories && row.tvFocus.index === index
        accent: row.accent
        onTapped: row.catalogue.chooseCategory(index)
    }
}
