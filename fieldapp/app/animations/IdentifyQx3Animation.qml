import QtQuick
import Vumo.Field

/// A module whose light bar blinks.
RowAnimation {
    id: root

    readonly property real glow: wave(duration)

    duration: 900
    loops: true

    Rectangle {
        anchors.centerIn: parent
        width: 18
        height: 22
        radius: 4
        color: Qt.tint(Theme.surface, Qt.alpha(Theme.secondary, 0.5 * root.glow))
        border.color: Theme.textOnSurface
        border.width: 2
    }

    Rectangle {
        x: 7
        y: 5
        width: 10
        height: 6
        radius: 2
        color: Qt.tint(Theme.disabled, Qt.alpha("#8FE3FF", root.glow))
    }

    Rectangle {
        x: 9.5
        y: 14
        width: 5
        height: 5
        radius: 2.5
        color: Theme.textOnSurface
    }
}
