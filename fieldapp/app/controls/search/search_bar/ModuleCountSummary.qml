pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

FormCard {
    id: root

    /// As `ModuleCountModel.cells`.
    required property var cells

    title: "Found Modules"
    plainTitle: true
    padded: true

    Grid {
        id: grid

        columns: 4
        columnSpacing: 12

        Repeater {
            model: root.cells.length

            StandardText {
                required property int index

                height: 25
                verticalAlignment: Text.AlignVCenter
                text: root.cells[index] ?? ""
                family: index < grid.columns ? "65Medium" : "55Roman"
                size: TextSize.small
            }
        }
    }
}
