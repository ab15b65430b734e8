import QtQuick
import Vumo.Field

/// A band with soft ends behind a value, at most half opaque.
Rectangle {
    /// From 0, nothing, to 1, full strength.
    property real strength: 0

    opacity: strength / 2
    visible: strength > 0

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 0.1; color: Theme.textOnSurface }
        GradientStop { position: 0.9; color: Theme.textOnSurface }
        GradientStop { position: 1; color: "transparent" }
    }
}
