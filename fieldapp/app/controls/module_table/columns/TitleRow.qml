pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The header of a module table: a band of titles, and a band of status icons.
Item {
    id: root

    required property TableColumns columns

    objectName: "titleRow"
    implicitHeight: (columns.showsStatus ? flagBand.height : titleBand.height) + 2

    Rectangle {
        id: titleBand

        x: 15
        y: root.height - height - 2
        width: titles.x + titles.width + 18
        height: 20
        radius: 10
        color: Theme.primary

        Row {
            id: titles

            x: 16

            Repeater {
                model: root.columns.text

                TitleCell {
                    required property TextColumnModel modelData

                    column: modelData
                }
            }
        }
    }

    Rectangle {
        id: flagBand

        x: titleBand.x + titleBand.width + 32
        width: icons.width + 2 * icons.x
        height: icons.height + 2 * icons.y
        visible: root.columns.showsStatus
        radius: 10
        color: Theme.textOnSurface

        Row {
            id: icons

            x: 4
            y: 2
            height: 30

            Repeater {
                model: root.columns.status

                StatusBitTitleCell {
                    required property StatusColumnModel modelData

                    width: root.columns.statusWidth
                    height: icons.height
                    column: modelData
                }
            }
        }
    }
}
