pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// All modules blink, and a hand shows how to hold a button for a second.
BusDrawing {
    id: root

    readonly property real approach: ramp(800, 1500) - ramp(2900, 3600)
    readonly property real press: ramp(1500, 1650) - ramp(2650, 2800)

    duration: 4000
    loops: true

    Repeater {
        model: 3

        ModuleDrawing {
            required property int index

            place: index
            glow: index === 1 ? Math.max(root.blink, root.press) : root.blink
        }
    }

    Image {
        x: 142 + 24 * (1 - root.approach)
        y: 66 + 66 * (1 - root.approach)
        source: "../assets/sequential_addressing/hand.svg"
        sourceSize.width: 40
        scale: 1 - 0.08 * root.press
        transformOrigin: Item.Top
    }

    // The second that passes.
    Rectangle {
        x: 126
        y: 9
        width: 60
        height: 5
        radius: 2.5
        color: Theme.surface
        opacity: root.press

        Rectangle {
            width: parent.width * root.ramp(1650, 2650)
            height: parent.height
            radius: parent.radius
            color: Theme.primary
        }
    }
}
