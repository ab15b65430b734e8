import QtQuick
import Vumo.Field

/// A disc with a tick or a cross.
Rectangle {
    id: root

    required property bool succeeded

    width: 22
    height: width
    radius: width / 2
    color: succeeded ? Theme.primary : Theme.error

    Icon {
        anchors.centerIn: parent
        name: root.succeeded ? "tick" : "close"
        size: root.width - 4
        color: Theme.surface
    }
}
