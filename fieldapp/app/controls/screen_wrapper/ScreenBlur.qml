import Qt5Compat.GraphicalEffects

/// The layer effect of a covered screen.
FastBlur {
    radius: 12
}
