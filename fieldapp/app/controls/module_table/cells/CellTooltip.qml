pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Explains a cell's communication error; else shows the cell's own text; else the hint to double-click.
CursorPositionTooltip {
    id: root

    required property ModuleRowModel row
    /// None for a part of the row that has no value.
    property CellModel cell
    property string ownText

    readonly property bool isError: cell?.isError ?? false
    readonly property Component explanation: CommunicationErrorTooltip {
        title: root.cell.errorTitle
        text: root.cell.errorText
    }

    text: ownText === "" && hovered ? row.openDffHint : ownText
    content: isError ? explanation : null
    waitDuration: isError || ownText !== "" ? 300 : 1000
}
