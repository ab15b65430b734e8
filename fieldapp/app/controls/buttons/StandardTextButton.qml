import QtQuick
import Vumo.Field

/// A captioned button: plain, outlined or filled.
Pressable {
    id: root

    enum ButtonSize { Small, Medium }

    property string text
    property int buttonSize: StandardTextButton.Medium
    /// Holds over `outlined`.
    property bool filled: false
    property bool outlined: false

    readonly property bool isSmall: buttonSize === StandardTextButton.Small
    readonly property bool isSolid: filled || (outlined && (pressed || highlighted))

    implicitWidth: Math.ceil(caption.implicitWidth) + 2 * (16 + frame.border.width)
    implicitHeight: Math.ceil(caption.implicitHeight) + 2 * (2 + frame.border.width)
    Accessible.name: text

    Rectangle {
        id: frame

        anchors.fill: parent
        radius: root.isSmall ? 4 : 6
        color: root.isSolid ? root.stateColor : "transparent"
        border.color: root.filled || root.outlined ? root.stateColor : "transparent"
        border.width: 1
    }

    StandardText {
        id: caption

        anchors.centerIn: parent
        text: root.text
        family: root.isSmall ? "55Roman" : "65Medium"
        size: root.isSmall ? TextSize.mediumMinus : TextSize.mediumPlus
        color: {
            if (!root.isSolid)
                return root.stateColor;
            return root.enabled ? Theme.textOnPrimary : Theme.textOnDisabled;
        }
    }
}
