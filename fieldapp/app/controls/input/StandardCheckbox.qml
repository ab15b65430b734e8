import QtQuick
import Vumo.Field

ChoiceRow {
    id: root

    /// Asks the owner for the other value.
    signal toggled(bool value)

    implicitWidth: 150
    Accessible.role: Accessible.CheckBox
    onClicked: toggled(!checked)

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: root.checked ? root.markColor : "transparent"
        border.color: root.markColor
        border.width: 2

        Icon {
            visible: root.checked
            name: "tick"
            size: 18
            color: Theme.surface
        }
    }
}
