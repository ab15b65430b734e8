import QtQuick
import Vumo.Field

/// One of several choices. `clicked` asks the owner for it, also when it is the chosen one.
ChoiceRow {
    id: root

    Accessible.role: Accessible.RadioButton

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: root.markColor
        border.width: 2

        Rectangle {
            anchors.centerIn: parent
            width: root.checked ? 10 : 0
            height: width
            radius: width / 2
            color: root.markColor

            Behavior on width {
                NumberAnimation { duration: 100 }
            }
        }
    }
}
