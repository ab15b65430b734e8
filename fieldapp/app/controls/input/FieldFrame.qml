import QtQuick
import Vumo.Field

/// The filled box of a text field or a drop-down, with its floating label and the help or error line below it.
Rectangle {
    id: root

    property string label
    /// The label has made room for a value.
    property bool labelFloats: false
    property bool focused: false
    property string helpText
    /// Replaces the help line.
    property string errorText
    /// How far the line below the box may reach.
    property real messageWidth: width - 8

    readonly property int inset: 12

    height: 45
    radius: 4
    color: Theme.fieldFill

    StandardText {
        x: root.inset
        y: root.labelFloats ? 5 : (root.height - height) / 2
        text: root.label
        size: root.labelFloats ? TextSize.subText + 1 : TextSize.medium
        color: {
            if (!root.enabled)
                return Theme.deEmphasised;
            if (root.errorText !== "" && root.labelFloats)
                return Theme.error;
            return root.focused ? Theme.primary : Theme.hint;
        }

        Behavior on y {
            NumberAnimation { duration: 120 }
        }

        Behavior on size {
            NumberAnimation { duration: 120 }
        }
    }

    RomanText {
        x: 8
        y: root.height + 7
        width: root.messageWidth
        text: root.errorText !== "" ? root.errorText : root.helpText
        size: TextSize.subText + 1
        color: root.errorText !== "" ? Theme.error : Theme.hint
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: TextSize.tiny
        elide: Text.ElideRight
    }
}
