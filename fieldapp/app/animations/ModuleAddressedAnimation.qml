import QtQuick
import Vumo.Field

/// One module stops blinking and shows the address that it has taken; the others go on waiting.
BusDrawing {
    id: root

    property string address

    duration: 4320

    ModuleDrawing {
        place: 0
        glow: root.blink
        opacity: 1 - 0.6 * (root.ramp(0, 400) - root.ramp(3800, 4320))
    }

    ModuleDrawing {
        place: 2
        glow: root.blink
        opacity: 1 - 0.6 * (root.ramp(0, 400) - root.ramp(3800, 4320))
    }

    ModuleDrawing {
        id: addressed

        place: 1
        glow: root.ramp(0, 300)
        lightColor: Theme.primary
        label: root.address

        Rectangle {
            anchors.fill: parent
            anchors.margins: -14 * root.ramp(100, 1000)
            radius: addressed.radius - anchors.margins
            color: "transparent"
            border.color: Theme.primary
            border.width: 2
            opacity: 1 - root.ramp(400, 1000)
        }

        OutcomeBadge {
            x: addressed.width - 10
            y: -12
            succeeded: true
            scale: 1.4 * root.ramp(200, 550) - 0.2 * root.ramp(550, 750)
        }
    }
}
