import QtQuick
import Vumo.Field

/// A module whose round light blinks.
RowAnimation {
    id: root

    duration: 900
    loops: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 5
        color: Theme.textOnSurface
    }

    Rectangle {
        anchors.centerIn: parent
        width: 14
        height: 14
        radius: 7
        color: Qt.tint(Theme.surface, Qt.alpha(Theme.primary, root.wave(root.duration)))
        border.color: Theme.surface
        border.width: 2
    }
}
