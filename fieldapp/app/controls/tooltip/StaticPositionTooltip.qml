pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Explains the item that it is declared in, at one of its sides.
HoverHandler {
    id: root

    /// Without it there is no tooltip.
    property string text
    property int preferredSide: Qt.TopEdge
    /// In milliseconds.
    property int waitDuration: 300

    readonly property Loader box: Loader {
        active: root.hovered && root.text !== ""

        sourceComponent: TooltipContent {
            id: tip

            property rect owner
            readonly property point corner: wait.placeBeside(owner, Qt.size(width, height), root.preferredSide,
                                                             Qt.size(parent?.width ?? 0, parent?.height ?? 0))

            parent: root.parent.Window.contentItem
            x: corner.x
            y: corner.y
            visible: wait.isShown
            text: root.text
            Component.onCompleted: {
                owner = root.parent.mapToItem(null, 0, 0, root.parent.width, root.parent.height);
                wait.handleHover(Qt.point(owner.x, owner.y), root.waitDuration);
            }

            TooltipModel {
                id: wait
            }
        }
    }
}
