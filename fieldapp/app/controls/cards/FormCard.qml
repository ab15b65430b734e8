import QtQuick
import Vumo.Field

/// A titled card. Give it a `height`; it is as wide as its one child needs, unless it is given a width too.
BaseCard {
    id: root

    default property alias content: body.data
    required property string title
    property bool plainTitle: false
    /// Dims the title only.
    property bool disabled: false
    /// Indents the child.
    property bool padded: false
    /// Of the title.
    property string tooltip

    implicitWidth: Math.max(heading.implicitWidth + 2 * heading.x, body.childrenRect.width + 2 * body.x)

    FatTitleText {
        id: heading

        x: 12
        y: 8
        title: root.title
        highlighted: !root.plainTitle
        disabled: root.disabled

        CursorPositionTooltip {
            text: root.tooltip
        }
    }

    Item {
        id: body

        x: heading.x + (root.padded ? 8 : 0)
        y: heading.y + heading.height + 8
        width: root.width - 2 * x
        height: root.height - y - 8
    }
}
