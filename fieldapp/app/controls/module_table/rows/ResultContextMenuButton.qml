import QtQuick
import Vumo.Field

/// The three dots that open the menu of the row under the pointer.
MouseArea {
    id: root

    objectName: "rowMenuButton"
    width: 24
    height: 24
    cursorShape: Qt.PointingHandCursor

    Icon {
        anchors.centerIn: parent
        name: "more"
        size: 18
        color: hover.hovered ? Theme.primary : Theme.textOnSurface
    }

    HoverHandler {
        id: hover
    }
}
