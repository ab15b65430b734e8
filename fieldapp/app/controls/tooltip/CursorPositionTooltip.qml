pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Explains the item that it is declared in, at the cursor, once the cursor has come to rest there.
HoverHandler {
    id: root

    /// Without it or `content` there is no tooltip.
    property string text
    /// For more than a text.
    property Component content
    /// In milliseconds; 0 gives no tooltip.
    property int waitDuration: 300

    // A table has hundreds of tooltips, so the rest exists only under the pointer.
    readonly property Loader box: Loader {
        active: root.hovered && root.waitDuration > 0 && (root.text !== "" || root.content !== null)

        sourceComponent: TooltipContent {
            id: tip

            readonly property point cursor: root.point.scenePosition

            parent: root.parent.Window.contentItem
            x: Math.round(Math.min(wait.position.x + 12, (parent?.width ?? 0) - width))
            y: Math.round(Math.min(wait.position.y + 24, (parent?.height ?? 0) - height))
            visible: wait.isShown
            text: root.text
            content: root.content
            onCursorChanged: wait.handleHover(cursor, root.waitDuration)
            Component.onCompleted: wait.handleHover(cursor, root.waitDuration)

            TooltipModel {
                id: wait
            }
        }
    }
}
