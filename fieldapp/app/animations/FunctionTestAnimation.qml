import Vumo.Field

/// A damper that opens and closes.
RowAnimation {
    id: root

    duration: 2400
    loops: true

    DamperDrawing {
        opening: root.ramp(0, 900) - root.ramp(1200, 2100)
    }
}
