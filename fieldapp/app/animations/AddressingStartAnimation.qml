pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The offer of an address runs along the bus, and each module that it reaches begins to blink.
BusDrawing {
    id: root

    duration: 3120
    reach: Math.min(1, time / 2000)

    Repeater {
        model: 3

        ModuleDrawing {
            required property int index
            readonly property real reachedAt: 2000 * (x + width / 2) / root.width

            place: index
            glow: root.ramp(reachedAt, reachedAt + 200) * root.blink
        }
    }

    Rectangle {
        x: root.reach * (root.width + width) - width
        y: 106
        width: 11
        height: 11
        radius: 5.5
        color: Theme.primary
    }
}
