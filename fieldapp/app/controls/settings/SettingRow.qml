import QtQuick
import Vumo.Field

/// A label with its one child, the control, at the right. The tooltip covers both.
Item {
    id: root

    default property alias control: slot.data
    required property string label
    property string tooltip

    width: parent.width
    height: slot.height + 12

    StandardText {
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        text: root.label
    }

    Row {
        id: slot

        anchors.right: parent.right
        y: 6
    }

    CursorPositionTooltip {
        text: root.tooltip
    }
}
