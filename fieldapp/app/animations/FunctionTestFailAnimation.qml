import Vumo.Field

/// A damper jams half-way, rattles and gives way to a cross, which stays.
RowAnimation {
    id: root

    duration: 1200

    DamperDrawing {
        opening: root.ramp(0, 300) * (0.45 - 0.15 * root.wave(140))
        opacity: 1 - root.ramp(700, 1000)
    }

    OutcomeBadge {
        anchors.centerIn: parent
        succeeded: false
        scale: 1.1 * root.ramp(700, 1000) - 0.1 * root.ramp(1000, 1200)
    }
}
