import QtQuick
import Vumo.Field

/// A dot for a flag that is set, a ring for one that is not known yet, a warning for one that could not be read.
Item {
    id: root

    required property ModuleRowModel row
    required property StatusColumnModel column

    readonly property alias isSet: value.isSet
    readonly property color dotColor: {
        if (column.severity === StatusColumnModel.Alarm)
            return Theme.error;
        return column.severity === StatusColumnModel.Warning ? Theme.warning : Theme.textOnSurface;
    }

    objectName: column.title
    visible: column.isShown

    StatusStrip {
        startsBar: root.row.isFirst
        endsBar: root.row.isLast
        opacity: root.column.stripOpacity
    }

    // Pictures rather than round rectangles, whose many vertices would add up over hundreds of cells.
    Icon {
        anchors.centerIn: parent
        name: value.isError ? "warning" : value.isSet ? "dot" : value.isUnknown ? "ring" : ""
        size: 12
        color: value.isSet ? root.dotColor : Theme.textOnSurface
    }

    CellTooltip {
        row: root.row
        cell: value
    }

    StatusBitCellModel {
        id: value

        row: root.row
        column: root.column
    }
}
