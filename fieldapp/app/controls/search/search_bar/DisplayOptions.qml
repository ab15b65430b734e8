pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

FormCard {
    id: root

    required property SearchBarModel bar

    title: "Display Options"
    disabled: bar.isBlocked

    Grid {
        rows: 3
        flow: Grid.TopToBottom
        enabled: !root.disabled

        Repeater {
            model: root.bar.columnOptions.length

            StandardCheckbox {
                required property int index
                readonly property var option: root.bar.columnOptions[index]

                label: option.label
                tooltip: option.tooltip
                checked: option.checked
                onToggled: value => root.bar.setColumnShown(index, value)
            }
        }
    }
}
