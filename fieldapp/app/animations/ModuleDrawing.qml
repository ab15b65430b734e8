import QtQuick
import Vumo.Field

/// One of the three modules of a `BusDrawing`: its label, its lit button and its lead to the bus.
Rectangle {
    id: root

    /// From 0, the leftmost, to 2.
    required property int place
    /// How brightly the button shines, from 0 to 1.
    property real glow: 0
    property color lightColor: Theme.warning
    property string label: "--:--"

    x: 36 + 90 * place
    y: 20
    width: 60
    height: 70
    radius: 9
    color: "#E8ECF0"

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height
        width: 3
        height: 21
        color: Theme.disabled

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 13
            height: 7
            color: Theme.deEmphasised
        }
    }

    Rectangle {
        x: 8
        y: 8
        width: 44
        height: 17
        radius: 3
        color: Theme.surface

        BoldText {
            anchors.centerIn: parent
            text: root.label
            size: TextSize.small
        }
    }

    Rectangle {
        anchors.centerIn: button
        width: 34
        height: 34
        radius: 17
        color: root.lightColor
        opacity: 0.4 * root.glow
    }

    Rectangle {
        id: button

        x: 19
        y: 36
        width: 22
        height: 22
        radius: 11
        color: Qt.tint(Theme.disabled, Qt.alpha(root.lightColor, root.glow))
        border.color: Theme.surface
        border.width: 2
    }
}
