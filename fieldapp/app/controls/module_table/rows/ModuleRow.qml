pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// One module's line in a `ModuleTable`.
Item {
    id: root

    required property ModuleRowModel row
    required property TableColumns columns
    /// The table has the keyboard, so its focused row shows it.
    required property bool showsFocus

    /// With the primary button.
    signal pressed
    /// In the row's coordinates.
    signal menuRequested(point place)

    readonly property color baseColor: row.hasErrors ? Theme.errorContainer : Theme.surfaceContainer
    readonly property color restingColor: hover.hovered || row.hasPopup ? Qt.tint(baseColor, Theme.fieldFill) : baseColor

    objectName: "moduleRow"
    // Nothing of a row lies outside it, and a clipping row spares the pointer's delivery a walk through the items of
    // every other row: at each turn of the wheel that walk took half of the table's frame.
    clip: true

    HoverHandler {
        id: hover
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.pressed();
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton && root.row.canUseContextMenu)
                root.menuRequested(Qt.point(mouse.x, mouse.y));
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.row.openDff();
        }
    }

    RowPrefix {
        width: root.columns.rowMargin
        height: root.height
        row: root.row
    }

    Rectangle {
        id: body

        x: root.columns.rowMargin
        y: 2
        width: root.width - 2 * x
        height: root.height - 2 * y
        radius: 25 / 3
        color: Qt.tint(root.restingColor, Qt.alpha(Theme.textOnSurface, root.row.highlight.value))
    }

    Row {
        id: texts

        x: body.x + root.columns.rowInset
        y: body.y
        spacing: root.columns.textGap

        Repeater {
            model: root.columns.text

            TextCell {
                required property TextColumnModel modelData

                height: body.height
                row: root.row
                column: modelData
            }
        }
    }

    Loader {
        id: flags

        x: texts.x + root.columns.textWidth
        active: root.columns.showsStatus

        sourceComponent: Row {
            StatusUpdatingIndicator {
                width: root.columns.indicatorWidth
                height: root.height
                row: root.row
            }

            Repeater {
                model: root.columns.status

                StatusBitCell {
                    required property StatusColumnModel modelData

                    width: root.columns.statusWidth
                    height: root.height
                    row: root.row
                    column: modelData
                }
            }
        }
    }

    // The rest of the line.
    Item {
        x: flags.x + (flags.active ? flags.width : 0)
        width: body.x + body.width - x
        height: root.height

        CellTooltip {
            row: root.row
        }
    }

    // The focus border lies above the status bars, which would interrupt it.
    Rectangle {
        anchors.fill: body
        visible: root.showsFocus && root.row.isFocused
        radius: body.radius
        color: "transparent"
        border.color: Qt.alpha(Theme.textOnSurface, 0.5)
    }

    ResultContextMenuButton {
        x: body.x - 1
        visible: hover.hovered && root.row.canUseContextMenu
        onPressed: mouse => root.menuRequested(Qt.point(x + mouse.x, mouse.y))
    }
}
