pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The closing gap where a module stood before it moved. Between two rows it continues the status bars.
Item {
    id: root

    required property TableColumns columns
    required property bool isBetweenRows

    objectName: "placeholder"

    Row {
        x: root.columns.rowMargin + root.columns.rowInset + root.columns.textWidth + root.columns.indicatorWidth
        visible: root.isBetweenRows

        Repeater {
            model: root.columns.status

            Item {
                required property StatusColumnModel modelData

                width: root.columns.statusWidth
                height: root.height
                visible: modelData.isShown

                StatusStrip {}
            }
        }
    }
}
