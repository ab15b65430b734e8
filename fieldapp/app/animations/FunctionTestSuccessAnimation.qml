import Vumo.Field

/// A damper opens fully and gives way to a tick, which stays.
RowAnimation {
    id: root

    duration: 1000

    DamperDrawing {
        opening: root.ramp(0, 500)
        opacity: 1 - root.ramp(500, 800)
    }

    OutcomeBadge {
        anchors.centerIn: parent
        succeeded: true
        scale: 1.1 * root.ramp(500, 800) - 0.1 * root.ramp(800, 1000)
    }
}
