pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

RowModalCard {
    id: root

    required property ModuleTableModel table

    objectName: "setDamperFunction"
    title: "Set Damper Function"
    model: SetDamperFunctionModel {
        id: choice

        table: root.table
    }

    Repeater {
        model: choice.labels

        StandardRadio {
            required property int index
            required property string modelData

            label: modelData
            checked: index === choice.chosenIndex
            enabled: !choice.isBusy
            onClicked: choice.submit(index)
        }
    }
}
