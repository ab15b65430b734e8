pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The numbers of a `TypeableSingleNumberPicker`, ten to a row.
OverlayCard {
    id: root

    required property NumberPickerModel picker
    readonly property var refused: Array.from(picker.disabledNumbers)

    objectName: "numberList"
    padding: 8

    Grid {
        columns: 10
        spacing: 4

        Repeater {
            model: root.picker.numbers

            Pressable {
                id: cell

                required property int modelData
                readonly property bool selected: root.picker.number === modelData

                width: 24
                height: 24
                enabled: !root.refused.includes(modelData)
                activeFocusOnTab: false
                onClicked: root.picker.choose(modelData)

                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: cell.selected ? cell.stateColor : "transparent"
                    border.color: cell.stateColor
                    border.width: cell.hovered ? 2 : 1
                }

                StandardText {
                    anchors.centerIn: parent
                    text: root.picker.label(cell.modelData)
                    family: cell.selected ? "75Bold" : "45Light"
                    size: TextSize.mediumMinus
                    color: cell.selected ? Theme.surface : cell.stateColor
                }
            }
        }
    }
}
