import QtQuick
import Vumo.Field

/// The box of every tooltip, around `content` or else `text`. It takes no pointer input.
Rectangle {
    id: root

    property string text
    property Component content

    readonly property int padding: 4

    objectName: "tooltip"
    // As wide as the longest line: the label itself asks for the room of all its lines in a row.
    width: Math.ceil(content ? custom.width : label.contentWidth) + 2 * padding
    height: Math.ceil(content ? custom.height : label.height) + 2 * padding
    z: Theme.tooltipLayer
    color: Theme.textOnSurface
    radius: 4

    TooltipText {
        id: label

        x: root.padding
        y: root.padding
        visible: !root.content
        text: root.text
    }

    Loader {
        id: custom

        x: root.padding
        y: root.padding
        sourceComponent: root.content
    }
}
