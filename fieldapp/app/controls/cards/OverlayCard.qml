import QtQuick
import Vumo.Field

/// The box of a modal or a list.
///
/// It wraps its one child's implicit size, or `contentWidth` and `contentHeight` when they are set. A child that
/// should take whatever room the card has fills its parent.
Rectangle {
    id: root

    default property alias content: body.data
    property string title
    property real padding: 12
    property bool closable: false
    property real contentWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    property real contentHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    /// The X has been clicked.
    signal closeRequested

    readonly property real inset: border.width + padding
    readonly property real titleWidth: title === "" ? 0 : inset + heading.implicitWidth + (closable ? 36 : inset)

    implicitWidth: Math.ceil(Math.max(titleWidth, contentWidth + 2 * body.x))
    implicitHeight: Math.ceil(body.y + contentHeight + inset)
    color: Theme.surface
    border.color: Theme.textOnSurface
    border.width: 1
    radius: 8

    Shadow {
        radius: root.radius
        blur: 12
        offset: 0
        strength: 0.2
    }

    InputBarrier {}

    FatTitleText {
        id: heading

        x: root.inset
        y: root.inset
        title: root.title
        highlighted: true
    }

    Item {
        id: body

        // Below a title the child is indented once more.
        x: root.title === "" ? root.inset : root.inset + root.padding
        y: root.title === "" ? root.inset : heading.y + heading.height + root.padding
        width: root.width - 2 * x
        height: root.height - y - root.inset
    }

    CloseModalButton {
        visible: root.closable
        onClicked: root.closeRequested()
    }
}
