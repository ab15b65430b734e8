import QtQuick
import Vumo.Field

/// The connection form beside the central unit, or above it where there is no room for both.
Item {
    id: root

    readonly property bool isWide: width >= 960.5
    readonly property int gap: 24

    ScrollArea {
        id: formArea

        width: root.isWide ? form.width + root.gap : root.width
        height: root.height
        contentHeight: (root.isWide ? form.height : centralUnit.y + centralUnit.height) + 12

        ConnectionForm {
            id: form
        }

        StandardDivider {
            y: form.height + root.gap
            width: formArea.width - 12
            visible: !root.isWide
        }
    }

    StandardDivider {
        id: divider

        x: formArea.width
        height: root.height - 12
        visible: root.isWide
    }

    ScrollArea {
        id: unitArea

        x: divider.x + root.gap
        width: root.width - x
        height: root.height
        contentHeight: centralUnit.height + 12
        visible: root.isWide
    }

    // It changes its place rather than being built anew, so that an edit in progress outlasts a resize.
    CentralUnit {
        id: centralUnit

        parent: root.isWide ? unitArea.contentItem : formArea.contentItem
        y: root.isWide ? 0 : form.height + 2 * root.gap
        width: (root.isWide ? unitArea.width : formArea.width) - 12
        indentContent: root.isWide
    }
}
