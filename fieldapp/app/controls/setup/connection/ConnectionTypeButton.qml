pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// A picture above a caption, which chooses a kind of connection.
Pressable {
    id: root

    /// "net" or "serial": how the names of its pictures begin.
    required property string kind
    required property string caption
    required property bool isCurrent

    readonly property string look: pressed ? "pressed" : highlighted ? "hover" : isCurrent ? "filled" : "outlined"

    implicitWidth: 100
    implicitHeight: label.y + label.height
    Accessible.role: Accessible.RadioButton
    Accessible.name: caption
    Accessible.checked: isCurrent

    // All four are loaded, so that a change never flickers.
    Repeater {
        model: ["outlined", "filled", "hover", "pressed"]

        Image {
            required property string modelData

            x: (root.width - width) / 2
            source: `../../../assets/connection_type/${root.kind}_${modelData}.svg`
            sourceSize.width: 64
            visible: root.look === modelData
            opacity: modelData === "outlined" ? 0.6 : 1
        }
    }

    MediumText {
        id: label

        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        text: root.caption
        size: TextSize.mediumMinus
        opacity: root.isCurrent ? 1 : 0.6
    }
}
