pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

FormCard {
    id: root

    required property SearchBarModel bar

    title: "Status Flags"
    tooltip: "Show and continuously update status from all modules in the search result list."
    disabled: bar.isBlocked

    Column {
        enabled: !root.disabled

        Repeater {
            model: root.bar.statusModeOptions.length

            StandardRadio {
                required property int index
                readonly property var option: root.bar.statusModeOptions[index]

                width: 128
                label: option.label
                tooltip: option.tooltip
                checked: option.checked
                onClicked: root.bar.chooseStatusMode(index)
            }
        }
    }
}
