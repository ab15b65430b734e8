import QtQuick
import Vumo.Field

Pressable {
    id: root

    required property string label
    required property string description
    /// The name of a pair of icons in "navigation/".
    required property string icon
    /// It stands for the current screen, or its window is open.
    property bool selected: false
    /// It opens a window of the workbench, and is inert while that is open.
    property bool external: false

    signal entered

    readonly property bool attended: pointer.hovered || activeFocus
    readonly property color entryColor: highlighted ? Theme.primary : Theme.textOnSurface

    objectName: `sideBar/${icon}`
    width: parent.width
    height: 48
    enabled: !(external && selected)
    Accessible.name: label

    // Unlike `hovered`, it also follows the pointer over an inert entry.
    HoverHandler {
        id: pointer

        onHoveredChanged: if (hovered) root.entered()
    }

    Rectangle {
        anchors.fill: parent
        color: root.pressed ? Qt.lighter(Theme.card, 1.3) : Theme.card
        opacity: root.highlighted ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }

        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    Rectangle {
        y: 4
        width: 3
        height: 40
        radius: 8
        visible: root.selected && !root.external
        color: root.entryColor
    }

    Icon {
        x: 12
        y: 4
        size: 40
        name: `navigation/${root.icon}${root.selected || root.attended ? "Active" : ""}`
        color: root.entryColor
    }

    Column {
        x: 64
        y: root.attended ? 4 : 13

        Behavior on y {
            NumberAnimation { duration: 100 }
        }

        StandardText {
            text: root.label
            size: TextSize.mediumPlus
            color: root.entryColor
        }

        StandardText {
            x: 8
            visible: root.attended
            text: root.description
            size: TextSize.small
            italic: true
            color: root.entryColor
        }
    }
}
