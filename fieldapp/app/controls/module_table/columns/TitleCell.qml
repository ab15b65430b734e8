import QtQuick
import Vumo.Field

/// The title of a text column, with the handle that resizes it.
Rectangle {
    id: root

    required property TextColumnModel column

    readonly property bool highlighted: !column.isAddress && (tooltip.hovered || handle.pressed)

    objectName: "titleCell"
    width: handle.x + handle.width
    height: 20
    color: highlighted ? Theme.primaryContainer : "transparent"

    BoldText {
        id: title

        x: 6
        width: root.column.width
        height: root.height
        verticalAlignment: Text.AlignVCenter
        text: root.column.title
        size: TextSize.small
        color: Theme.surface
        elide: Text.ElideRight
    }

    MouseArea {
        id: handle

        property real grabbedAt

        x: title.x + title.width
        width: 10
        height: root.height
        visible: !root.column.isAddress
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => grabbedAt = mouse.x
        // The handle moves with the column's edge, so this is the way that the edge has yet to go.
        onPositionChanged: mouse => root.column.resizeBy(Math.round(mouse.x - grabbedAt))

        Rectangle {
            anchors.right: parent.right
            width: 4
            height: parent.height
            visible: root.highlighted
            color: Theme.surface
        }
    }

    CursorPositionTooltip {
        id: tooltip

        text: handle.pressed ? "" : root.column.description
        waitDuration: 500
    }
}
