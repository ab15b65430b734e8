import QtQuick
import Vumo.Field

/// A band with soft ends that lights up behind a value, and fades.
Rectangle {
    id: root

    function flash() {
        fade.restart();
    }

    opacity: 0

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 0.1; color: Theme.textOnSurface }
        GradientStop { position: 0.9; color: Theme.textOnSurface }
        GradientStop { position: 1; color: "transparent" }
    }

    SequentialAnimation {
        id: fade

        PropertyAction { target: root; property: "opacity"; value: 0.5 }
        PauseAnimation { duration: 50 }
        NumberAnimation { target: root; property: "opacity"; to: 0; duration: 300 }
    }
}
