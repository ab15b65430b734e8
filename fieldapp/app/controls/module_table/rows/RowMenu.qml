pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The menu of a module table. All rows share it.
ContextMenu {
    id: root

    required property ModuleTableModel table

    function showFor(rowId: real, place: point) {
        menu.row.table = table;
        menu.row.rowId = rowId;
        table.menuRow = rowId;
        popup(place.x, place.y);
    }

    objectName: "rowMenu"
    onClosed: table.menuRow = 0

    readonly property Connections rowWatch: Connections {
        function onRowMarksChanged() {
            if (root.table.menuRow === 0)
                root.close();
        }

        target: root.table
    }

    readonly property RowMenuModel menu: RowMenuModel {}

    Repeater {
        model: root.menu.entries.length

        ContextMenuButton {
            required property int index
            readonly property var entry: root.menu.entries[index]

            text: entry.label
            shortcutText: entry.shortcut
            enabled: entry.enabled
            onTriggered: {
                // The menu first gives the focus back, so that a modal can take it.
                root.close();
                root.menu.trigger(index);
            }
        }
    }
}
