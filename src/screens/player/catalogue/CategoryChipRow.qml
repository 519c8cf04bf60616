import QtQuick
import Velmora

// The horizontally scrolling row of category chips of the portrait layout, one per entry of the
// category list; the spinner shows only on provider categories.
ListView {
    id: row
    objectName: "categoryChips"
    required property PlayerScreenState screenState

    height: 45
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 12
    rightMargin: 12
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    model: screenState.catalogue.categoryModel

    delegate: CategoryChip {
        objectName: "categoryChip" + index
        y: (row.height - height) / 2
        label: model.chipLabel
        count: model.count
        isLoading: model.isProvider && model.isLoading
        selected: model.isSelected
        focused: row.screenState.tvFocus.isTvMode && row.screenState.tvFocus.area === FocusArea.Categories && row.screenState.tvFocus.index === index
        accent: row.screenState.primaryColor
        onTapped: row.screenState.catalogue.chooseCategory(index)
    }
}
