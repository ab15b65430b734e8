import QtQuick
import Vumo.Field

/// A round duct with its blade.
Rectangle {
    id: root

    /// From 0, closed, to 1, open.
    property real opening: 0

    anchors.centerIn: parent
    width: 22
    height: 22
    radius: 11
    color: "transparent"
    border.color: Theme.warning
    border.width: 2

    Rectangle {
        anchors.centerIn: parent
        width: 3
        height: 14
        radius: 1.5
        rotation: 90 * root.opening
        color: Theme.textOnSurface
    }
}
