import QtQuick
import Vumo.Field

MediumText {
    id: root

    required property ModuleRowModel row
    required property TextColumnModel column
    readonly property real menuClearance: 12

    objectName: column.title
    width: column.width
    // An address stands in the middle of its column, but clear of the row's menu button; one with a mark "(i)" may
    // run on into the gap after the column.
    horizontalAlignment: Text.AlignLeft
    leftPadding: column.isAddress ? Math.max(menuClearance, (width - addressMetrics.advanceWidth) / 2) : 0
    verticalAlignment: Text.AlignVCenter
    text: value.text
    size: TextSize.small
    italic: value.isItalic
    color: value.isWarning ? Theme.warning : value.isDeemphasized ? Theme.deEmphasised : Theme.textOnSurface
    elide: column.isAddress ? Text.ElideNone : Text.ElideRight
    // A text from a module may hold line breaks.
    maximumLineCount: 1

    TextMetrics {
        id: addressMetrics

        font: root.font
        text: root.column.isAddress ? root.text : ""
    }

    // The flash of a value that has just been read.
    Rectangle {
        x: -10
        z: -1
        width: root.width + 20
        height: root.height
        opacity: value.flash.value / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop { position: 0; color: Qt.alpha(Theme.textOnSurface, 0) }
            GradientStop { position: 0.2; color: Theme.textOnSurface }
            GradientStop { position: 0.8; color: Theme.textOnSurface }
            GradientStop { position: 1; color: Qt.alpha(Theme.textOnSurface, 0) }
        }
    }

    CellTooltip {
        row: root.row
        cell: value
        ownText: value.tooltip
    }

    TextCellModel {
        id: value

        row: root.row
        column: root.column
    }
}
