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

    Rectangle {
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        visible: value.isSet || value.isUnknown
        color: value.isSet ? root.dotColor : "transparent"
        border.color: Theme.textOnSurface
        border.width: value.isUnknown ? 1 : 0
    }

    Icon {
        anchors.centerIn: parent
        name: value.isError ? "warning" : ""
        size: 12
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
