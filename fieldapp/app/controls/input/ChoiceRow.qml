import QtQuick
import Vumo.Field

/// The clickable row of a checkbox or a radio button. Its child is the mark, 18 pixels square.
Pressable {
    id: root

    default property alias mark: slot.data
    property string label
    /// Shows the owner's value; a click does not change it.
    property bool checked: false
    property string tooltip

    readonly property color markColor: !enabled ? Theme.disabled : highlighted ? Theme.primary : Theme.textOnSurface

    implicitWidth: caption.x + Math.ceil(caption.implicitWidth) + 8
    implicitHeight: 25
    Accessible.name: label
    Accessible.checked: checked

    Item {
        id: slot

        anchors.verticalCenter: parent.verticalCenter
        x: 7
        width: 18
        height: 18
    }

    StandardText {
        id: caption

        anchors.verticalCenter: parent.verticalCenter
        x: 32
        text: root.label
        color: root.enabled ? Theme.textOnSurface : Theme.disabled
    }

    CursorPositionTooltip {
        text: root.tooltip
    }
}
