import QtQuick
import QtQuick.Templates as T
import Vumo.Field

/// Visible whenever there is something to scroll.
T.ScrollBar {
    id: root

    implicitWidth: 10
    implicitHeight: 10
    padding: 2
    minimumSize: Math.min(1, 32 / Math.max(1, horizontal ? width : height))
    hoverEnabled: true
    visible: size > 0 && size < 1

    contentItem: Rectangle {
        radius: 3
        color: Theme.textOnSurface
        opacity: root.pressed || root.hovered ? 0.7 : 0.35
    }
}
