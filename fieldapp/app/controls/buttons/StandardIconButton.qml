import QtQuick
import Vumo.Field

Pressable {
    id: root

    /// As `Icon.name`.
    required property string icon
    /// Shown also while the button is disabled.
    property string tooltip
    property real size: 24

    focusWhilePressed: true
    implicitWidth: size
    implicitHeight: size
    Accessible.name: tooltip

    Icon {
        anchors.centerIn: parent
        name: root.icon
        size: root.size
        color: root.stateColor
    }

    CursorPositionTooltip {
        text: root.tooltip
    }
}
